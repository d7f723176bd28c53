#pragma once

#include "hexview/CHexView.h"
#include "hexview/IHexView.h"
#include "hexview/core/HexBookmarks.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace hextest {

// A page that holds views and records their notifications.
class NotifyHost : public QWidget, public HEXVIEW::IHexViewNotify {
public:
    NotifyHost() { resize(820, 420); }
    void OnHexNotify(const HEXVIEW::HEXNMHDR& hdr) override { codes.push_back(hdr.code); }
    std::vector<std::uint32_t> codes;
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

inline QImage Render(HEXVIEW::IHexView& view, QColor fill = Qt::magenta)
{
    QWidget* wnd = view.GetWindowByKind(HEXVIEW::HexWindowKind::View);
    QImage img(wnd->size(), QImage::Format_RGB32);
    img.fill(fill);
    wnd->render(&img);
    return img;
}

} // namespace hextest
