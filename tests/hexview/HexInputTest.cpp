#include "HexViewFixture.h"

#include "hexview/HexViewWnd.h"
#include "platform/ui/DialogBase.h"
#include "platform/ui/HotKeys.h"
#include "support/ViewInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace HEXVIEW;
using namespace hextest;
using tarvix::DialogBase;
using tarvix::LResult;

namespace {

constexpr std::uint32_t kEdited = tarvix::WM_HEX_EDITED;
constexpr std::uint32_t kChooser = tarvix::WM_SHOW_CONFIG_CHOOSER;

constexpr tarvix::ControlRow kPageRows[] = {{tarvix::ControlKind::Custom, 1045, "", {0, 0, 330, 160}}};
constexpr tarvix::DialogTemplate kPageTemplate{241, "", 0, {"MS Shell Dlg", 8}, 330, 160, kPageRows};
constexpr tarvix::ControlRow kMainRows[] = {{tarvix::ControlKind::PushButton, 1208, "x", {0, 160, 40, 10}}};
constexpr tarvix::DialogTemplate kMainTemplate{102, "main", 0, {"MS Shell Dlg", 8}, 340, 175, kMainRows};

// Stands for the main dialog: it hears the two messages of the view and writes them into the
// log the page writes the view's notifications into.
class MainDialog : public DialogBase {
public:
    MainDialog();
    std::vector<std::uint32_t>* log{};
    std::function<void()> onEdited;

private:
    static const tarvix::MessageMapEntry kMap[];
    LResult hexEdited()
    {
        log->push_back(kEdited);
        if (onEdited)
            onEdited();
        return 0;
    }
    LResult showChooser()
    {
        log->push_back(kChooser);
        return 1;
    }
};

const tarvix::MessageMapEntry MainDialog::kMap[] = {
    tarvix::onMessage(tarvix::WM_HEX_EDITED, tarvix::handlerOf<&MainDialog::hexEdited>),
    tarvix::onMessage(tarvix::WM_SHOW_CONFIG_CHOOSER, tarvix::handlerOf<&MainDialog::showChooser>),
};

MainDialog::MainDialog()
    : DialogBase(kMainTemplate, kMap)
{
}

// An area page: the view takes the place of its custom item 1045.
class PageDialog : public DialogBase, public IHexViewNotify {
public:
    PageDialog()
        : DialogBase(kPageTemplate)
    {
    }
    void OnHexNotify(const HEXNMHDR& hdr) override { log->push_back(hdr.code); }
    std::vector<std::uint32_t>* log{};
};

class HexInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.log = &log;
        page.log = &log;
        main.createModeless();
        page.createChild(main.clientArea());
        view = NewHexView();
        ASSERT_TRUE(view->CreateDialogCtrl(1045, &page));
        wnd = view->GetWindowByKind(HexWindowKind::View);
        ASSERT_EQ(page.item(1045), wnd); // the page knows the view, not the deleted item
        buf.assign(0x400, 0);
        view->AttachData(Attach(buf));
        main.show();
        DialogBase::setMainDialog(&main);
        log.clear();
    }
    void TearDown() override { DialogBase::setMainDialog(nullptr); }

    INTERNAL::CHexView& impl() { return Impl(*view); }

    // Client point over one digit of a byte.
    QPoint Cell(std::uint64_t offset, bool high = true)
    {
        const auto& lay = impl().Layout();
        const auto pt = lay.OffsetToHexPoint(offset, impl().VPos(), impl().HPos());
        const int cw = lay.CharWidth();
        return {static_cast<int>(pt.x) + (high ? 0 : cw) + cw / 2, static_cast<int>(pt.y) + lay.LineHeight() / 2};
    }

    void Mouse(QEvent::Type type, QPoint at, Qt::KeyboardModifiers mods = {},
               Qt::MouseButtons held = Qt::LeftButton)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent ev(type, at, wnd->mapToGlobal(at), button, held, mods);
        QApplication::sendEvent(wnd, &ev);
    }
    void Click(std::uint64_t offset, Qt::KeyboardModifiers mods = {}, bool high = true)
    {
        Mouse(QEvent::MouseButtonPress, Cell(offset, high), mods);
        Mouse(QEvent::MouseButtonRelease, Cell(offset, high), mods, Qt::NoButton);
    }
    void Wheel(int delta, Qt::KeyboardModifiers mods = {}, Qt::MouseButtons held = Qt::NoButton)
    {
        tarvix::test::TurnWheel(*wnd, Cell(0), delta, mods, held);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(wnd, key, mods); }
    std::size_t Count(std::uint32_t code) const { return static_cast<std::size_t>(std::count(log.begin(), log.end(), code)); }

    std::vector<std::uint32_t> log;
    MainDialog main;
    PageDialog page;
    IHexViewPtr view;
    QWidget* wnd{};
    std::vector<std::uint8_t> buf;
};

TEST_F(HexInput, TypedDigitsWriteTheByteThenTellTheDialog)
{
    // The dialog hears of the digit once the byte is written and the caret has moved on.
    std::vector<std::pair<std::uint8_t, std::uint64_t>> seen;
    main.onEdited = [&] { seen.emplace_back(buf[0], view->GetCaretOffset()); };
    Key(Qt::Key_1);
    EXPECT_EQ(log, (std::vector<std::uint32_t>{kSel, kData, kCaret, kEdited}));
    Key(Qt::Key_A);
    EXPECT_EQ(buf[0], 0x1A);
    EXPECT_EQ(seen, (std::vector<std::pair<std::uint8_t, std::uint64_t>>{{0x10, 0}, {0x1A, 1}}));
    EXPECT_EQ(view->GetCaretOffset(), 1u);
    EXPECT_TRUE(impl().IsCaretHigh());

    // Ctrl and Shift play no part once no binding claims the key; bound keys type nothing.
    Key(Qt::Key_E, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier); // copy
    Key(Qt::Key_B, Qt::ShiftModifier);
    Key(Qt::Key_7, Qt::KeypadModifier);
    Key(Qt::Key_G);
    Key(Qt::Key_Q);
    Key(Qt::Key_5, Qt::AltModifier); // a system key types nothing
    Key(Qt::Key_Percent, Qt::ShiftModifier); // Shift with the 5 key is still the 5 key
    EXPECT_EQ(buf[1], 0xEB);
    EXPECT_EQ(buf[2], 0x75);
    EXPECT_EQ(buf[3], 0x00);
    EXPECT_EQ(Count(kEdited), 6u);
    EXPECT_EQ(Count(kData), 6u);

    // Other writes tell the owner through the data-changed notice only.
    const std::uint8_t byte = 0x42;
    HEXMODIFYREQ req;
    req.data = std::span(&byte, 1);
    req.regions = {{0x30, 1, 0}};
    log.clear();
    EXPECT_TRUE(view->ModifyBytes(req));
    EXPECT_EQ(Count(kData), 1u);
    EXPECT_EQ(Count(kEdited), 0u);
}

TEST_F(HexInput, AByteTheProviderDoesNotGiveTakesNoDigit)
{
    struct Silent final : IHexDataProvider {
        void OnHexGetData(HEXDATAREQUEST&) override {}
        void OnHexSetData(const HEXDATAREQUEST&) override { ++sets; }
        int sets{};
    } silent;
    HEXATTACH hab = Attach(buf);
    hab.dataProvider = &silent;
    view->AttachData(hab);
    log.clear();
    Key(Qt::Key_7);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(silent.sets, 0);
    EXPECT_EQ(view->GetCaretOffset(), 0u);
    EXPECT_TRUE(impl().IsCaretHigh());
}

TEST_F(HexInput, WordWidthLimitsTheFirstDigitOfEachWord)
{
    struct Case {
        int width;
        Qt::Key refused; // smallest digit too large for the first digit of a word
        Qt::Key largest;
    };
    const Case cases[] = {{13, Qt::Key_2, Qt::Key_1}, {14, Qt::Key_4, Qt::Key_3}, {15, Qt::Key_8, Qt::Key_7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        std::fill(buf.begin(), buf.end(), 0);
        view->SetWordWidth(c.width);
        view->SetCaretOffset(0x10, true, false);
        log.clear();
        Key(c.refused);
        Key(c.refused, Qt::KeypadModifier);
        Key(Qt::Key_A);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(view->GetCaretOffset(), 0x10u);
        Key(c.largest, Qt::KeypadModifier);
        Key(Qt::Key_F); // the low digit takes any digit
        Key(Qt::Key_F); // so does an odd offset
        EXPECT_EQ(buf[0x10], ((c.largest - Qt::Key_0) << 4) | 0xF);
        EXPECT_EQ(buf[0x11], 0xF0);
        EXPECT_EQ(Count(kEdited), 3u);
    }
    view->SetWordWidth(16);
    view->SetCaretOffset(0x20, true, false);
    Key(Qt::Key_F);
    EXPECT_EQ(buf[0x20], 0xF0);
}

TEST_F(HexInput, ReadOnlyDataTakesNoDigitsButTheCaretMovesByBytes)
{
    view->SetWritable(false);
    log.clear();
    Key(Qt::Key_5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(buf[0], 0);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(view->GetCaretOffset(), 2u);
    EXPECT_TRUE(impl().IsCaretHigh());
    EXPECT_EQ(log, (std::vector<std::uint32_t>{kCaret, kCaret}));
}

TEST_F(HexInput, TheLastByteKeepsTheCaretOnItsLowDigit)
{
    view->SetCaretOffset(0x3FF, true, false);
    Key(Qt::Key_A);
    Key(Qt::Key_B);
    EXPECT_EQ(buf[0x3FF], 0xAB);
    EXPECT_EQ(view->GetCaretOffset(), 0x3FFu);
    EXPECT_FALSE(impl().IsCaretHigh());
    Key(Qt::Key_C);
    EXPECT_EQ(buf[0x3FF], 0xAC);
    EXPECT_EQ(Count(kEdited), 3u);
}

TEST_F(HexInput, CaretKeysAndNavigation)
{
    view->SetPageSize(0x100, QStringLiteral("page"));
    struct Case {
        const char* name;
        std::uint64_t from;
        bool fromHigh;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::uint64_t to;
        bool toHigh;
    };
    const Case cases[] = {
        {"left from the high digit", 0x21, true, Qt::Key_Left, {}, 0x20, false},
        {"left from the low digit", 0x21, false, Qt::Key_Left, {}, 0x21, true},
        {"left at the start", 0, true, Qt::Key_Left, {}, 0, true},
        {"right", 0x21, false, Qt::Key_Right, {}, 0x22, true},
        {"up", 0x21, false, Qt::Key_Up, {}, 0x11, false},
        {"up on the first line", 0x05, true, Qt::Key_Up, {}, 0x05, true},
        {"down", 0x21, true, Qt::Key_Down, {}, 0x31, true},
        {"down on the last line", 0x3F5, true, Qt::Key_Down, {}, 0x3F5, true},
        {"home", 0x234, false, Qt::Key_Home, {}, 0, true},
        {"end", 0x21, false, Qt::Key_End, {}, 0x3FF, true},
        {"line start", 0x234, false, Qt::Key_Left, Qt::ControlModifier, 0x230, true},
        {"line end", 0x234, false, Qt::Key_Right, Qt::ControlModifier, 0x23F, true},
        {"page start", 0x234, false, Qt::Key_PageUp, Qt::ControlModifier, 0x200, true},
        {"page end", 0x234, false, Qt::Key_PageDown, Qt::ControlModifier, 0x2FF, true},
        {"page down scrolls only", 0x21, false, Qt::Key_PageDown, {}, 0x21, false},
    };
    for (const Case& c : cases) {
        view->SetCaretOffset(c.from, c.fromHigh, false);
        Key(c.key, c.mods);
        EXPECT_EQ(view->GetCaretOffset(), c.to) << c.name;
        EXPECT_EQ(impl().IsCaretHigh(), c.toHigh) << c.name;
    }

    // Without pages the page jumps are not available and do nothing.
    view->SetPageSize(0, {});
    EXPECT_FALSE(view->IsCommandAvailable(HexCommand::CMD_NAV_PAGEBEG));
    view->SetCaretOffset(0x234, true, false);
    Key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(view->GetCaretOffset(), 0x234u);
}

TEST_F(HexInput, CaretLeavingTheVisibleLinesScrollsOneLine)
{
    const auto& lay = impl().Layout();
    const std::uint64_t lh = static_cast<std::uint64_t>(lay.LineHeight());
    const std::uint64_t bottom = lay.BottomLine(impl().VPos());
    ASSERT_LT(bottom, 0x3Fu);

    view->SetCaretOffset((bottom - 1) * 16, true, false);
    Key(Qt::Key_Down); // still visible
    EXPECT_EQ(impl().VPos(), 0u);
    Key(Qt::Key_Down); // one below the last visible line
    EXPECT_EQ(view->GetCaretOffset(), (bottom + 1) * 16);
    EXPECT_EQ(impl().VPos(), lh);
    Key(Qt::Key_Up);
    EXPECT_EQ(impl().VPos(), lh);

    Key(Qt::Key_End); // jumps bring the caret into view
    EXPECT_EQ(view->GetOffsetVisibility(0x3FF).vert, 0);
    Key(Qt::Key_Home);
    EXPECT_EQ(impl().VPos(), 0u);
}

TEST_F(HexInput, ClicksPlaceTheCaretAndShiftClicksSelect)
{
    Click(0x25, {}, false);
    EXPECT_EQ(view->GetCaretOffset(), 0x25u);
    EXPECT_FALSE(impl().IsCaretHigh());
    EXPECT_FALSE(view->HasSelection());
    EXPECT_EQ(log, (std::vector<std::uint32_t>{kCaret})); // no selection to clear
    EXPECT_EQ(main.focusWidget(), wnd);

    Click(0x13, Qt::ShiftModifier); // back from the anchor
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x13, 0x13, 0}}));
    Click(0x30, Qt::ShiftModifier); // forward from the same anchor
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x25, 0x0C, 0}}));
    EXPECT_EQ(view->GetCaretOffset(), 0x30u);

    // Typing keeps the selection and shows a change mark; a plain click then clears both.
    Key(Qt::Key_9);
    EXPECT_TRUE(impl().Selection().HasChangeMarks());
    Click(0x40);
    EXPECT_FALSE(view->HasSelection());
    EXPECT_FALSE(impl().Selection().HasChangeMarks());
    // Without a selection a click leaves the change marks alone.
    Key(Qt::Key_9);
    Click(0x50);
    EXPECT_TRUE(impl().Selection().HasChangeMarks());

    // Clicks beside the data change nothing.
    Mouse(QEvent::MouseButtonPress, QPoint(2, 2));
    EXPECT_EQ(view->GetCaretOffset(), 0x50u);
}

TEST_F(HexInput, DragsSelectLinesOrBlocks)
{
    Mouse(QEvent::MouseButtonPress, Cell(0x25));
    Mouse(QEvent::MouseMove, Cell(0x25, false)); // wavering over the pressed byte selects nothing
    EXPECT_FALSE(view->HasSelection());
    Mouse(QEvent::MouseMove, Cell(0x43));
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x25, 0x1F, 0}}));
    Mouse(QEvent::MouseMove, Cell(0x12));
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x12, 0x14, 0}}));
    EXPECT_EQ(view->GetCaretOffset(), 0x12u);
    Mouse(QEvent::MouseButtonRelease, Cell(0x12), {}, Qt::NoButton);
    Mouse(QEvent::MouseMove, Cell(0x60)); // the button is up: no more dragging
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x12, 0x14, 0}}));

    Mouse(QEvent::MouseButtonPress, Cell(0x25), Qt::AltModifier);
    Mouse(QEvent::MouseMove, Cell(0x43));
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x23, 3, 0}, {0x33, 3, 0}, {0x43, 3, 0}}));
    EXPECT_EQ(view->GetCaretOffset(), 0x23u);
    Mouse(QEvent::MouseButtonRelease, Cell(0x43), {}, Qt::NoButton);
}

TEST_F(HexInput, BlockDragFromAFarAnchorOnHugeDataSelectsTheLineRange)
{
    constexpr std::uint64_t kHuge = std::uint64_t{1} << 63;
    CountingProvider provider;
    HEXATTACH hab;
    hab.data = SpanByte(buf.data(), static_cast<std::size_t>(kHuge));
    hab.dataProvider = &provider;
    view->AttachData(hab);
    Click(0x25);
    view->RunCommand(HexCommand::CMD_NAV_DATAEND);
    // Shift+Alt press near the end, then a drag: far too many lines for a block.
    Mouse(QEvent::MouseButtonPress, Cell(kHuge - 0x43), Qt::ShiftModifier | Qt::AltModifier);
    Mouse(QEvent::MouseMove, Cell(kHuge - 0x25));
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x25, kHuge - 0x25 - 0x25 + 1, 0}}));
    EXPECT_EQ(view->GetCaretOffset(), 0x25u);
    Mouse(QEvent::MouseButtonRelease, Cell(kHuge - 0x25), {}, Qt::NoButton);
}

TEST_F(HexInput, DraggingPastTheDataAreaScrollsALinePerMove)
{
    const auto& lay = impl().Layout();
    const std::uint64_t lh = static_cast<std::uint64_t>(lay.LineHeight());
    Wheel(-120);
    const std::uint64_t top = impl().VPos();
    ASSERT_GT(top, 0u);
    Mouse(QEvent::MouseButtonPress, Cell(top / lh * 16 + 3));
    Mouse(QEvent::MouseMove, QPoint(Cell(0).x(), lay.DataTop() - 1));
    EXPECT_EQ(impl().VPos(), top - lh);
    Mouse(QEvent::MouseMove, QPoint(Cell(0).x(), lay.DataBottom()));
    Mouse(QEvent::MouseMove, QPoint(Cell(0).x(), lay.DataBottom() + 5));
    EXPECT_EQ(impl().VPos(), top + lh);
    Mouse(QEvent::MouseButtonRelease, Cell(0), {}, Qt::NoButton);
    Mouse(QEvent::MouseMove, QPoint(Cell(0).x(), lay.DataBottom() + 5));
    EXPECT_EQ(impl().VPos(), top + lh);
}

TEST_F(HexInput, DoubleClicksSelectOrToggleTheOffsetBase)
{
    Mouse(QEvent::MouseButtonDblClick, Cell(0x27));
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x27, 1, 0}}));
    Mouse(QEvent::MouseButtonRelease, Cell(0x27), {}, Qt::NoButton);
    Mouse(QEvent::MouseButtonDblClick, Cell(0x27), Qt::ShiftModifier);
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x20, 0x10, 0}}));
    Mouse(QEvent::MouseButtonRelease, Cell(0x27), {}, Qt::NoButton);

    const QPoint offsetColumn(impl().Layout().CharWidth(), Cell(0x27).y());
    Mouse(QEvent::MouseButtonDblClick, offsetColumn);
    EXPECT_FALSE(view->IsOffsetHex());
    Mouse(QEvent::MouseButtonDblClick, offsetColumn);
    EXPECT_TRUE(view->IsOffsetHex());
}

TEST_F(HexInput, WheelScrollsPagesAndChangesFontAndCapacity)
{
    const std::uint64_t page = impl().Layout().PageStep(1.0, false);
    Wheel(-120);
    EXPECT_EQ(impl().VPos(), page);
    Wheel(120);
    EXPECT_EQ(impl().VPos(), 0u);
    Wheel(-60); // half a notch waits for the other half
    EXPECT_EQ(impl().VPos(), 0u);
    Wheel(-60);
    EXPECT_EQ(impl().VPos(), page);
    Wheel(120, {}, Qt::LeftButton); // with a button held the wheel scrolls whatever the keys
    EXPECT_EQ(impl().VPos(), 0u);
    Wheel(-120, Qt::ControlModifier, Qt::LeftButton);
    EXPECT_EQ(impl().VPos(), page);

    const int points = view->GetFontInfo().pointSize();
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(view->GetFontInfo().pointSize(), points + 1);
    Wheel(-120, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(view->GetCapacity(), 15u);
    Wheel(240, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(view->GetCapacity(), 17u);
}

TEST_F(HexInput, CtrlQOpensTheChooserOnce)
{
    const auto claims = [&](Qt::KeyboardModifiers mods) {
        QKeyEvent ev(QEvent::ShortcutOverride, Qt::Key_Q, mods);
        ev.ignore();
        QApplication::sendEvent(wnd, &ev);
        return ev.isAccepted();
    };
    // Without the hot key the view asks the main dialog itself, whatever Shift and Alt are.
    Key(Qt::Key_Q, Qt::ControlModifier);
    Key(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(log, (std::vector<std::uint32_t>{kChooser, kChooser, kChooser}));
    EXPECT_TRUE(claims(Qt::ControlModifier));

    // With the hot key registered for Ctrl+Q the view leaves that key to it.
    tarvix::HotKeyRecorder keys;
    ASSERT_TRUE(tarvix::HotKeys::registerHotKey(main, 200, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    log.clear();
    EXPECT_FALSE(claims(Qt::ControlModifier));
    EXPECT_TRUE(claims(Qt::ControlModifier | Qt::ShiftModifier));
    Key(Qt::Key_Q, Qt::ControlModifier);
    Key(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(log, (std::vector<std::uint32_t>{kChooser}));
    EXPECT_EQ(buf[0], 0); // nothing typed
}

TEST_F(HexInput, EnterEscAndTabStayWithTheView)
{
    wnd->setFocus();
    Key(Qt::Key_Escape);
    Key(Qt::Key_Return);
    Key(Qt::Key_Tab);
    EXPECT_FALSE(main.isEnded());
    EXPECT_FALSE(page.isEnded());
    EXPECT_EQ(main.focusWidget(), wnd);
    // Keys the view does not bind, such as the menu's Alt letters, are left to shortcuts.
    QKeyEvent alt(QEvent::ShortcutOverride, Qt::Key_F, Qt::AltModifier);
    alt.ignore();
    QApplication::sendEvent(wnd, &alt);
    EXPECT_FALSE(alt.isAccepted());
}

} // namespace
