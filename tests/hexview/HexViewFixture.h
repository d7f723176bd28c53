#pragma once

#include "hexview/CHexView.h"
#include "hexview/IHexView.h"
#include "hexview/core/HexBookmarks.h"
#include "platform/ui/DialogBase.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace hextest {

// The notification codes as NotifyHost records them.
inline constexpr auto kSel = static_cast<std::uint32_t>(HEXVIEW::HexNotifyCode::SelectionChanged);
inline constexpr auto kCaret = static_cast<std::uint32_t>(HEXVIEW::HexNotifyCode::CaretChanged);
inline constexpr auto kData = static_cast<std::uint32_t>(HEXVIEW::HexNotifyCode::DataChanged);
inline constexpr auto kDestroyed = static_cast<std::uint32_t>(HEXVIEW::HexNotifyCode::ViewDestroyed);
inline constexpr auto kMenu = static_cast<std::uint32_t>(HEXVIEW::HexNotifyCode::MenuCommand);
inline constexpr auto kAtBookmark = static_cast<std::uint32_t>(HEXVIEW::HexNotifyCode::BookmarkAtCaret);

// Keeps a modal dialog's loop turning until the dialog has ended (the progress dialog ends at a
// timer tick once its job is over).
inline void WaitUntilEnded(tarvix::DialogBase& dialog)
{
    while (!dialog.isEnded())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A page that holds views and records their notifications, with copies of the records that
// carry more than the header.
class NotifyHost : public QWidget, public HEXVIEW::IHexViewNotify {
public:
    NotifyHost() { resize(820, 420); }
    void OnHexNotify(const HEXVIEW::HEXNMHDR& hdr) override
    {
        codes.push_back(hdr.code);
        if (hdr.code == kMenu)
            menus.push_back(reinterpret_cast<const HEXVIEW::HEXMENUINFO&>(hdr));
        if (hdr.code == kAtBookmark)
            bookmarks.push_back(*reinterpret_cast<const HEXVIEW::HEXBKMINFO&>(hdr).bookmark);
    }
    std::vector<std::uint32_t> codes;
    std::vector<HEXVIEW::HEXMENUINFO> menus;
    std::vector<HEXVIEW::HEXBOOKMARK> bookmarks; // the pointer is only good during the call
};

// Answers every request with bytes whose value is the low byte of their offset, and counts.
class CountingProvider final : public HEXVIEW::IHexDataProvider {
public:
    void OnHexGetData(HEXVIEW::HEXDATAREQUEST& req) override
    {
        asked.push_back(req.region);
        m_buf.resize(static_cast<std::size_t>(req.region.size));
        for (std::size_t i = 0; i < m_buf.size(); ++i)
            m_buf[i] = static_cast<std::uint8_t>(req.region.offset + i);
        req.data = m_buf;
    }
    void OnHexSetData(const HEXVIEW::HEXDATAREQUEST&) override {}

    std::vector<HEXVIEW::HEXREGION> asked;

private:
    std::vector<std::uint8_t> m_buf;
};

inline HEXVIEW::IHexViewPtr MakeView(QWidget& host, const QRect& rect = QRect(0, 0, 800, 400))
{
    auto view = HEXVIEW::NewHexView();
    HEXVIEW::HEXCREATE hcs;
    hcs.parent = &host;
    hcs.rect = rect;
    hcs.controlId = 1045;
    hcs.statusBar = true;
    view->Create(hcs);
    return view;
}

inline HEXVIEW::HEXATTACH Attach(std::vector<std::uint8_t>& buf, bool writable = true)
{
    HEXVIEW::HEXATTACH hab;
    hab.data = buf;
    hab.writable = writable;
    return hab;
}

inline HEXVIEW::INTERNAL::CHexView& Impl(HEXVIEW::IHexView& view)
{
    return static_cast<HEXVIEW::INTERNAL::CHexView&>(view);
}

inline HEXVIEW::HEXBOOKMARK Bookmark(HEXVIEW::VecRegion regions, std::u16string description,
                                     HEXVIEW::COLORREF bk = HEXVIEW::RGB(240, 240, 0), HEXVIEW::COLORREF text = 0)
{
    HEXVIEW::HEXBOOKMARK b;
    b.regions = std::move(regions);
    b.description = std::move(description);
    b.clrBk = bk;
    b.clrText = text;
    return b;
}

// The ids of a store's bookmarks in store order.
inline std::vector<std::uint64_t> BookmarkIds(HEXVIEW::IHexBookmarks& store)
{
    std::vector<std::uint64_t> ids;
    for (std::uint64_t i = 0; i < store.Count(); ++i)
        ids.push_back(store.FindByIndex(i)->id);
    return ids;
}

// One hex digit's cell (0 high, 1 low) of a byte on screen.
inline QRect DigitCell(HEXVIEW::IHexView& view, std::uint64_t offset, int digit)
{
    const auto& lay = Impl(view).Layout();
    const auto pt = lay.OffsetToHexPoint(offset, Impl(view).VPos(), Impl(view).HPos());
    const int cw = lay.CharWidth();
    return {static_cast<int>(pt.x) + digit * cw, static_cast<int>(pt.y), cw, lay.LineHeight()};
}

// The pointer moves onto a byte's high digit, with no button held (hover tooltips).
inline void HoverOver(HEXVIEW::IHexView& view, std::uint64_t offset)
{
    QWidget& w = *view.GetWindowByKind(HEXVIEW::HexWindowKind::View);
    const QPoint pt = DigitCell(view, offset, 0).center();
    QMouseEvent ev(QEvent::MouseMove, pt, w.mapToGlobal(pt), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &ev);
}

// Share of the pixels of a rectangle that have exactly the colour.
inline double Share(const QImage& img, const QRect& r, const QColor& colour)
{
    int hits = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            hits += img.pixelColor(x, y) == colour ? 1 : 0;
    return static_cast<double>(hits) / (r.width() * r.height());
}

inline QImage Render(HEXVIEW::IHexView& view, QColor fill = Qt::magenta)
{
    QWidget* wnd = view.GetWindowByKind(HEXVIEW::HexWindowKind::View);
    QImage img(wnd->size(), QImage::Format_RGB32);
    img.fill(fill);
    wnd->render(&img);
    return img;
}

} // namespace hextest
