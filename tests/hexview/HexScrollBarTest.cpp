#include "HexViewFixture.h"

#include "hexview/HexViewWnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QToolTip>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL::SCROLLBAR64;
using namespace hextest;

namespace {

void Mouse(QWidget& w, QEvent::Type type, int x, int y)
{
    const QPointF pt(x, y);
    QMouseEvent ev(type, pt, w.mapToGlobal(pt), Qt::LeftButton,
                   type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &ev);
}

void Click(QWidget& w, int x, int y)
{
    Mouse(w, QEvent::MouseButtonPress, x, y);
    Mouse(w, QEvent::MouseButtonRelease, x, y);
}

class HexScrollBar : public ::testing::Test {
protected:
    void Attach(bool deferred)
    {
        view = MakeView(host);
        buf.assign(0x10000, 0);
        HEXATTACH hab = hextest::Attach(buf);
        hab.deferredScroll = deferred;
        view->AttachData(hab);
        wnd = static_cast<INTERNAL::HexViewWnd*>(view->GetWindowByKind(HexWindowKind::View));
    }

    NotifyHost host;
    IHexViewPtr view;
    std::vector<std::uint8_t> buf;
    INTERNAL::HexViewWnd* wnd{};
};

} // namespace

TEST_F(HexScrollBar, ArrowTrackAndThumb)
{
    Attach(false);
    CScrollBar64& bar = wnd->VBar();
    ASSERT_TRUE(bar.IsShown());
    const ScrollModel64& m = bar.Model();
    const int x = bar.width() / 2;
    const int len = bar.height();
    // The bar sits beside the client area, which loses its width.
    EXPECT_EQ(wnd->ClientRect().width() + bar.width(), wnd->width());
    EXPECT_EQ(bar.geometry().left(), wnd->ClientRect().right() + 1);

    Click(bar, x, len - 2); // last arrow: one line
    EXPECT_EQ(bar.GetScrollPos(), m.LineStep());
    Click(bar, x, len - m.Thickness() - 2); // the track after the thumb: one page
    EXPECT_EQ(bar.GetScrollPos(), m.LineStep() + m.PageStep());
    Click(bar, x, 2); // first arrow: one line back
    EXPECT_EQ(bar.GetScrollPos(), m.PageStep());

    const int thumb = m.ThumbStart() + m.ThumbSize() / 2;
    Mouse(bar, QEvent::MouseButtonPress, x, thumb);
    EXPECT_FALSE(bar.IsNotTracking());
    Mouse(bar, QEvent::MouseMove, x, len + 40); // past the track's end
    EXPECT_EQ(bar.GetScrollPos(), m.MaxPos());
    Mouse(bar, QEvent::MouseMove, x, -40);
    EXPECT_EQ(bar.GetScrollPos(), 0u);
    Mouse(bar, QEvent::MouseButtonRelease, x, -40);
    EXPECT_TRUE(bar.IsNotTracking());
}

TEST_F(HexScrollBar, DeferredScrollingShowsTheOffsetWhileDragging)
{
    Attach(true);
    CScrollBar64& bar = wnd->VBar();
    const int x = bar.width() / 2;
    Mouse(bar, QEvent::MouseButtonPress, x, bar.Model().ThumbStart() + 2);
    Mouse(bar, QEvent::MouseMove, x, bar.height() + 40);
    const auto& impl = Impl(*view);
    const std::uint64_t top = impl.Layout().FirstVisibleLine(impl.VPos()) * 16;
    EXPECT_GT(top, 0u);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), "Offset: " + impl.Layout().FormatOffset(top));
    Mouse(bar, QEvent::MouseButtonRelease, x, bar.height() + 40);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(HexScrollBar, ContentThatFitsHidesTheBar)
{
    Attach(false);
    wnd->VBar().SetScrollPos(400);
    std::vector<std::uint8_t> small(0x20);
    view->AttachData(hextest::Attach(small));
    EXPECT_FALSE(wnd->VBar().IsShown());
    EXPECT_EQ(wnd->VBar().GetScrollPos(), 0u);
    EXPECT_EQ(wnd->ClientRect().height(), wnd->height() - (wnd->HBar().IsShown() ? wnd->HBar().height() : 0));
}
