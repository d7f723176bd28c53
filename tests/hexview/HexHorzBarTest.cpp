// The horizontal scroll bar follows the width of what the view draws: it shows exactly when the
// lines are wider than the client area, whatever changed the width, and a jump scrolls sideways
// only then.
#include "HexViewFixture.h"

#include "hexview/HexAreaView.h"
#include "hexview/HexViewWnd.h"
#include "hexview/dialogs/CHexDlgSearch.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBoxService.h"
#include "support/ViewInput.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>

using namespace HEXVIEW;
using namespace hextest;
using enum HexCommand;

namespace {

// The page of a chip area at its design width, with the font the page picks for it.
constexpr int kWidth = 830;
constexpr int kHeight = 400;
// Far below the first screen, off the first column of every capacity the cases set.
constexpr std::uint64_t kFound = 0x1A4B;
constexpr std::uint64_t kBookmarked = 0x1C3D;
constexpr std::uint64_t kGoTo = 0x1017;

// A view on a page, sized as the area pages size theirs, with more lines than the page holds.
class PageRig {
public:
    PageRig()
    {
        host.resize(kWidth + 100, kHeight + 100);
        view = MakeView(host, QRect(0, 0, kWidth, kHeight));
        host.show();
        wnd = static_cast<INTERNAL::HexViewWnd*>(view->GetWindowByKind(HexWindowKind::View));
        tarvix::HexAreaView(*view).fitLines(kWidth);
        Attach(0x2000);
    }

    void Attach(std::size_t size)
    {
        buf.assign(size, 0);
        view->AttachData(hextest::Attach(buf));
    }
    // What Choose Font does with the chosen font.
    void ChooseFont(int points)
    {
        tarvix::test::ChooseFontSize(*view, points);
        EXPECT_EQ(view->GetFontInfo().pointSize(), points);
    }
    // Ctrl+Shift with the wheel: a byte per line more (up) or less (down) per notch.
    void CapacityWheel(int notches)
    {
        tarvix::test::TurnWheel(*wnd, QPoint(10, 40), notches * 120, Qt::ControlModifier | Qt::ShiftModifier);
    }
    void Resize(int width, int height) { wnd->resize(width, height); }
    [[nodiscard]] std::uint64_t HPos() const { return Impl(*view).HPos(); }
    [[nodiscard]] const INTERNAL::HexLayout& Layout() const { return Impl(*view).Layout(); }

    // Each bar shows exactly when its content does not fit the client area the other leaves,
    // never both where neither alone is needed, and a hidden horizontal bar leaves the offset
    // column in view.
    void ExpectBarsAsNeeded() const
    {
        const auto& vbar = wnd->VBar();
        const auto& hbar = wnd->HBar();
        const int thick = vbar.Thickness();
        const int width = wnd->width() - (vbar.IsShown() ? thick : 0);
        const int height = wnd->height() - (hbar.IsShown() ? thick : 0);
        const int content = view->GetContentWidth();
        const std::uint64_t lines = Layout().VerticalTotal();
        EXPECT_EQ(wnd->ClientRect().size(), QSize(width, height));
        EXPECT_EQ(Layout().ClientWidth(), width) << "the layout knows the client it paints";
        EXPECT_EQ(Layout().ClientHeight(), height);
        EXPECT_EQ(hbar.IsShown(), content > width) << "content " << content << ", client " << width;
        EXPECT_EQ(vbar.IsShown(), lines > static_cast<std::uint64_t>(height));
        if (vbar.IsShown() && hbar.IsShown()) {
            EXPECT_TRUE(content > wnd->width() || lines > static_cast<std::uint64_t>(wnd->height()))
                << "two bars that are only there for each other";
        }
        EXPECT_EQ(hbar.Model().MaxPos(), hbar.IsShown() ? static_cast<std::uint64_t>(content - width) : 0u);
        EXPECT_EQ(hbar.Model().PageStep(), static_cast<std::uint64_t>(width)) << "a page sideways is the client";
        if (!hbar.IsShown()) {
            EXPECT_EQ(HPos(), 0u);
        }
    }

    NotifyHost host;
    IHexViewPtr view;
    INTERNAL::HexViewWnd* wnd{};
    std::vector<std::uint8_t> buf;
};

using Step = std::function<void(PageRig&)>;

struct ChangeCase {
    const char* name;
    Step before; // may be empty
    Step change;
    bool wider;  // the lines are wider than the client area afterwards
};

// Expected widths assume a fixed-pitch face about 0.6 em wide: 9 pixels a character at the
// view's 11 points, so lines of 16 bytes take 523 pixels, of 32 in words 793, of 32 single 955.
TEST(HexHorzBar, ShowsExactlyWhenTheLinesAreWiderThanThePage)
{
    tarvix::MessageBoxResponder boxes;
    // Two bars needed only for each other: a short data area in a page a little narrower than
    // its lines and a little lower than its content.
    const auto cornered = [](PageRig& t, int widthSpare) {
        t.Attach(0x40);
        const int thick = t.wnd->VBar().Thickness();
        t.Resize(t.view->GetContentWidth() + widthSpare, static_cast<int>(t.Layout().VerticalTotal()) + thick / 2);
    };
    const ChangeCase cases[] = {
        {"Choose Font 14 pt", {}, [](PageRig& t) { t.ChooseFont(14); }, false},
        {"Choose Font 24 pt", {}, [](PageRig& t) { t.ChooseFont(24); }, true},
        {"Choose Font 11 pt after 24 pt", [](PageRig& t) { t.ChooseFont(24); },
         [](PageRig& t) { t.ChooseFont(11); }, false},
        {"Ctrl+Shift+wheel up to 18 bytes", {}, [](PageRig& t) { t.CapacityWheel(2); }, false},
        {"Ctrl+Shift+wheel down from 40 to 20 bytes", [](PageRig& t) { t.view->SetCapacity(40); },
         [](PageRig& t) { t.CapacityWheel(-20); }, false},
        {"SetCapacity 40", {}, [](PageRig& t) { t.view->SetCapacity(40); }, true},
        {"group size 2 at 32 bytes", [](PageRig& t) { t.view->SetCapacity(32); },
         [](PageRig& t) { t.view->SetGroupSize(2); }, false},
        {"group size 1 at 32 bytes", [](PageRig& t) { t.view->SetGroupSize(2); t.view->SetCapacity(32); },
         [](PageRig& t) { t.view->SetGroupSize(1); }, true},
        {"page lines every 0x100 bytes", {}, [](PageRig& t) { t.view->SetPageSize(0x100, {}); }, false},
        {"page shrinks", {}, [](PageRig& t) { t.Resize(500, kHeight); }, true},
        {"page grows", [](PageRig& t) { t.Resize(500, kHeight); },
         [](PageRig& t) { t.Resize(kWidth, kHeight); }, false},
        {"page grows past both bars", [&](PageRig& t) { cornered(t, -4); },
         [&](PageRig& t) { cornered(t, t.wnd->VBar().Thickness() / 2); }, false},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PageRig page;
        if (c.before)
            c.before(page);
        // A bar scrolled all the way must come back to 0 when it hides, and stay in range.
        page.wnd->HBar().SetScrollPos(~std::uint64_t{0});
        c.change(page);
        page.ExpectBarsAsNeeded();
        EXPECT_EQ(page.wnd->HBar().IsShown(), c.wider);
    }
}

struct JumpCase {
    const char* name;
    Step change;
    bool wider;
};

TEST(HexHorzBar, JumpsScrollSidewaysOnlyWhenTheLinesAreWiderThanThePage)
{
    tarvix::MessageBoxResponder boxes;
    using D = INTERNAL::CHexDlgSearch;
    const JumpCase cases[] = {
        {"Choose Font 14 pt", [](PageRig& t) { t.ChooseFont(14); }, false},
        {"18 bytes by Ctrl+Shift+wheel", [](PageRig& t) { t.CapacityWheel(2); }, false},
        {"40 bytes", [](PageRig& t) { t.view->SetCapacity(40); }, true},
    };
    const std::pair<const char*, Step> jumps[] = {
        {"End", [](PageRig& t) { QTest::keyClick(t.wnd, Qt::Key_End); }},
        {"Go to", [](PageRig& t) { t.view->ScrollToOffset(kGoTo, 0); }},
        {"search hit",
         [](PageRig& t) {
             t.view->RunCommand(CMD_SEARCH_DLG);
             auto* dlg = static_cast<D*>(t.view->GetWindowByKind(HexWindowKind::Search));
             dlg->combo(D::FindId)->setEditTextSilently(QStringLiteral("abcd"));
             dlg->dispatchCommand(D::SearchForwardId);
             EXPECT_EQ(t.view->GetSelection(), (VecRegion{{kFound, 2, 0}}));
         }},
        {"F2", [](PageRig& t) { QTest::keyClick(t.wnd, Qt::Key_F2); }},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        PageRig page;
        page.buf[kFound] = 0xAB;
        page.buf[kFound + 1] = 0xCD;
        page.view->GetBookmarkStore()->Add(Bookmark({{kBookmarked, 1, 0}}, u"far"), true);
        c.change(page);
        page.ExpectBarsAsNeeded();
        for (const auto& [name, jump] : jumps) {
            SCOPED_TRACE(name);
            page.view->SetCaretOffset(0, true, false);
            page.wnd->VBar().SetScrollPos(0);
            page.wnd->HBar().SetScrollPos(0);
            jump(page);
            EXPECT_NE(page.wnd->VBar().GetScrollPos(), 0u) << "the jump went down to its line";
            if (c.wider) {
                EXPECT_GT(page.HPos(), 0u) << "to the column of a line wider than the page";
            } else {
                EXPECT_EQ(page.HPos(), 0u) << "the offset column stays in view";
            }
        }
    }
    EXPECT_TRUE(boxes.unexpected().empty());
}

} // namespace
