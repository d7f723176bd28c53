// The view's commands from keys, the context menu and callers; clipboard, key repeat, hover
// tooltips and the end of the window.
#include "HexViewFixture.h"

#include "hexview/HexViewWnd.h"
#include "hexview/core/HexVirtualKey.h"
#include "platform/Clock.h"
#include "platform/ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>

using namespace HEXVIEW;
using namespace hextest;
using enum HexCommand;

namespace {

class HexCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = MakeView(host);
        wnd = view->GetWindowByKind(HexWindowKind::View);
        buf.resize(0x100);
        for (std::size_t i = 0; i < buf.size(); ++i)
            buf[i] = static_cast<std::uint8_t>(i);
        view->AttachData(Attach(buf));
        QGuiApplication::clipboard()->clear();
        host.codes.clear();
    }

    INTERNAL::CHexView& impl() { return Impl(*view); }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(wnd, key, mods); }
    QString Clipboard() const { return QGuiApplication::clipboard()->text(); }

    // The item of the context menu with the menu id, and the sub-menu that holds it.
    QAction* Item(std::uint16_t id, QMenu** popup = nullptr)
    {
        for (QAction* top : view->GetContextMenu()->actions()) {
            if (QMenu* sub = top->menu()) {
                for (QAction* a : sub->actions()) {
                    if (a->data().toUInt() == id) {
                        if (popup != nullptr)
                            *popup = sub;
                        return a;
                    }
                }
            }
        }
        return nullptr;
    }
    // Opens the sub-menu of an item as the menu does before it shows, and says whether the item is enabled.
    bool Enabled(std::uint16_t id)
    {
        QMenu* popup = nullptr;
        QAction* action = Item(id, &popup);
        EXPECT_NE(action, nullptr) << id;
        if (action == nullptr)
            return false;
        emit popup->aboutToShow();
        return action->isEnabled();
    }

    NotifyHost host;
    IHexViewPtr view;
    QWidget* wnd{};
    std::vector<std::uint8_t> buf;
};

TEST_F(HexCommands, TheContextMenuHoldsThirteenPositionsWithKeysInTheTexts)
{
    QMenu* menu = view->GetContextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList titles;
    for (QAction* a : menu->actions())
        titles << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(titles, (QStringList{"Search and Replace", "-", "Group Data", "Navigation", "Bookmarks", "Clipboard",
                                   "Modify", "Selection", "Templates", "Data View", "Appearance", "-", "Other"}));

    QMenu* clipboard = menu->actions()[5]->menu();
    QList<uint> ids;
    for (QAction* a : clipboard->actions())
        ids << a->data().toUInt();
    EXPECT_EQ(ids, (QList<uint>{33023, 33024, 33025, 0, 33026, 33027, 33028, 33029, 33030, 0, 33031, 0, 33032, 33033,
                                33034}));

    EXPECT_EQ(Item(33001)->text(), "Search and Replace...\tCtrl+F");
    EXPECT_EQ(Item(33009)->text(), "Repeat Forward\tCtrl+Shift+Right Arrow");
    EXPECT_EQ(Item(33040)->text(), "Mark Selection Start\tAlt+1");
    EXPECT_EQ(Item(33003)->text(), "Search Previous\tShift+F3");
    EXPECT_EQ(Item(33050)->text(), "Increase Font Size\tCtrl+MouseWheelUp");
    EXPECT_EQ(Item(33024)->text(), "Copy as Hex Bytes (LE)");

    // The group size in use carries the check mark.
    EXPECT_TRUE(Item(33004)->isChecked());
    view->SetGroupSize(2);
    EXPECT_FALSE(Item(33004)->isChecked());
    EXPECT_TRUE(Item(33005)->isChecked());
    view->SetGroupSize(3);
    for (std::uint16_t id = 33004; id <= 33007; ++id)
        EXPECT_FALSE(Item(id)->isChecked()) << id;
}

TEST_F(HexCommands, MenuItemsAreGreyedWhenTheirCommandCannotRun)
{
    EXPECT_FALSE(Enabled(33023)); // copy: nothing selected
    EXPECT_TRUE(Enabled(33031));  // caret offset
    EXPECT_FALSE(Enabled(33032)); // paste: nothing on the clipboard
    EXPECT_TRUE(Enabled(33001));  // the search dialog
    EXPECT_FALSE(Enabled(33002)); // Search Next: nothing searched yet
    EXPECT_TRUE(Enabled(33042));
    EXPECT_TRUE(Enabled(33054));

    view->SetSelection({{0x10, 4, 0}}, false, false);
    QGuiApplication::clipboard()->setText(QStringLiteral("AA"));
    EXPECT_TRUE(Enabled(33023));
    EXPECT_TRUE(Enabled(33030));
    EXPECT_TRUE(Enabled(33032));
    view->SetWritable(false);
    EXPECT_FALSE(Enabled(33032));

    view->DetachData();
    EXPECT_FALSE(Enabled(33001));
    EXPECT_FALSE(Enabled(33031));
    EXPECT_FALSE(Enabled(33042));
    EXPECT_TRUE(Enabled(33055));
}

TEST_F(HexCommands, KeysAndMenuIdsReachTheirCommands)
{
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0, 0x100, 0}}));
    view->SetSelection({}, false, false);

    Item(33042)->trigger(); // Select All from its menu item
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0, 0x100, 0}}));
    impl().OnCommand(33006);
    EXPECT_EQ(view->GetGroupSize(), 4);
    impl().OnCommand(33052);
    EXPECT_EQ(view->GetCapacity(), 20u);
    EXPECT_TRUE(host.menus.empty());

    // A host's own item, and an id no command has, go to the page as MenuCommand.
    QAction* own = view->GetContextMenu()->addAction(QStringLiteral("Host item"));
    own->setData(40000);
    own->trigger();
    impl().OnCommand(33100);
    ASSERT_EQ(host.menus.size(), 2u);
    EXPECT_EQ(host.menus[0].menuId, 40000);
    EXPECT_EQ(host.menus[1].menuId, 33100);
    EXPECT_EQ(host.menus[1].x, 0);
    EXPECT_EQ(host.menus[1].y, 0);
    EXPECT_TRUE(host.menus[1].show);
    EXPECT_EQ(host.menus[1].hdr.view, view.get());
    EXPECT_EQ(host.menus[1].hdr.controlId, 1045u);

    // A command that cannot run does nothing, whichever way it comes.
    impl().OnCommand(33002); // Search Next before any search
    view->RunCommand(CMD_SEARCH_PREV);
    EXPECT_EQ(host.menus.size(), 2u);
}

TEST_F(HexCommands, TheDialogCommandsFollowTheirAvailability)
{
    // Writable data: every dialog; nothing to repeat yet.
    for (const std::uint16_t id : {33008, 33035, 33037, 33047, 33048})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(33009));
    EXPECT_FALSE(Enabled(33010));
    Key(Qt::Key_O, Qt::ControlModifier); // "Operations..." by its key
    EXPECT_NE(view->GetWindowByKind(HexWindowKind::Modify), nullptr);

    view->SetWritable(false);
    EXPECT_FALSE(Enabled(33035));
    EXPECT_FALSE(Enabled(33037));
    EXPECT_TRUE(Enabled(33047));

    // Without data only the encoding dialog opens.
    view->DetachData();
    EXPECT_FALSE(Enabled(33008));
    EXPECT_FALSE(Enabled(33047));
    EXPECT_TRUE(Enabled(33048));
    view->RunCommand(CMD_DATAINTERP_DLG);
    view->RunCommand(CMD_NAV_GOTO_DLG);
    EXPECT_EQ(view->GetWindowByKind(HexWindowKind::DataInterp), nullptr);
    EXPECT_EQ(view->GetWindowByKind(HexWindowKind::GoTo), nullptr);
    view->RunCommand(CMD_ENCODING_DLG);
    EXPECT_NE(view->GetWindowByKind(HexWindowKind::Encoding), nullptr);
    EXPECT_EQ(view->GetWindowByKind(HexWindowKind{8}), nullptr);
}

TEST_F(HexCommands, KeyBindingsLoadFromAFileOrStayAsTheyAre)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("keys.json"));
    const QString bad = dir.filePath(QStringLiteral("bad.json"));
    std::ofstream(good.toStdString()) << R"({"CMD_SEL_ALL": ["ctrl+l"], "CMD_APPEAR_FONT_DLG": ["f9"]})";
    std::ofstream(bad.toStdString()) << R"({"CMD_SEL_ALL": ["ctrl+k"])";

    ASSERT_TRUE(view->LoadKeyBindings(good));
    EXPECT_EQ(Item(33042)->text(), "Select All\tCtrl+L");
    EXPECT_EQ(Item(33049)->text(), "Choose Font...\tF9");
    EXPECT_EQ(Item(33001)->text(), "Search and Replace..."); // no key any more
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0, 0x100, 0}}));
    view->SetSelection({}, false, false);
    Key(Qt::Key_A, Qt::ControlModifier); // types the digit A: Ctrl+A is bound no more
    EXPECT_FALSE(view->HasSelection());
    EXPECT_EQ(buf[0], 0xA0);

    EXPECT_FALSE(view->LoadKeyBindings(bad));
    EXPECT_FALSE(view->LoadKeyBindings(dir.filePath(QStringLiteral("missing.json"))));
    EXPECT_EQ(Item(33042)->text(), "Select All\tCtrl+L"); // unchanged
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(view->HasSelection());

    ASSERT_TRUE(view->LoadKeyBindings({}));
    EXPECT_EQ(Item(33042)->text(), "Select All\tCtrl+A");
}

TEST_F(HexCommands, AHeldKeyRepeatsUntilItsRelease)
{
    const auto send = [&](QEvent::Type type, bool autoRepeat) {
        QKeyEvent ev(type, Qt::Key_Right, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(wnd, &ev);
    };
    view->SetWritable(false); // arrows step whole bytes
    send(QEvent::KeyPress, false);
    EXPECT_FALSE(impl().IsKeyRepeating());
    send(QEvent::KeyRelease, true);
    send(QEvent::KeyPress, true);
    EXPECT_TRUE(impl().IsKeyRepeating());
    send(QEvent::KeyRelease, true); // the desktop's release before the next repeat
    send(QEvent::KeyPress, true);
    EXPECT_TRUE(impl().IsKeyRepeating());
    EXPECT_EQ(view->GetCaretOffset(), 3u);
    send(QEvent::KeyRelease, false);
    EXPECT_FALSE(impl().IsKeyRepeating());
}

TEST_F(HexCommands, CopiesPutTheSelectionOnTheClipboard)
{
    const QString before = QStringLiteral("kept");
    QGuiApplication::clipboard()->setText(before);
    view->SetSelection({{0x0E, 4, 0}}, false, false);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "0E0F1011");
    view->RunCommand(CMD_CLPBRD_COPY_HEXLE);
    EXPECT_EQ(Clipboard(), "11100F0E");
    view->RunCommand(CMD_CLPBRD_COPY_HEXFMT);
    EXPECT_EQ(Clipboard(), QString(44, ' ') + "0E 0F\n10 11");
    view->RunCommand(CMD_CLPBRD_COPY_GREPHEX);
    EXPECT_EQ(Clipboard(), "\\x0E\\x0F\\x10\\x11");
    view->SetCaretOffset(0x1A, true, false);
    view->RunCommand(CMD_CLPBRD_COPY_OFFSET);
    EXPECT_EQ(Clipboard(), "0x0001A");

    // An Alt-dragged block: rows in the formatted copy, and no print-screen copy at all.
    QGuiApplication::clipboard()->setText(before);
    const auto cell = [&](std::uint64_t off) {
        const auto pt = impl().Layout().OffsetToHexPoint(off, impl().VPos(), impl().HPos());
        return QPoint(static_cast<int>(pt.x) + 2, static_cast<int>(pt.y) + 2);
    };
    QTest::mousePress(wnd, Qt::LeftButton, Qt::AltModifier, cell(0x22));
    QMouseEvent move(QEvent::MouseMove, cell(0x33), wnd->mapToGlobal(cell(0x33)), Qt::NoButton, Qt::LeftButton,
                     Qt::AltModifier);
    QApplication::sendEvent(wnd, &move);
    QTest::mouseRelease(wnd, Qt::LeftButton, Qt::AltModifier, cell(0x33));
    ASSERT_EQ(view->GetSelection(), (VecRegion{{0x22, 2, 0}, {0x32, 2, 0}}));
    EXPECT_FALSE(view->IsCommandAvailable(CMD_CLPBRD_COPY_PRNTSCRN));
    impl().CopyToClipboard(INTERNAL::HexCopyMode::PrintScreen);
    EXPECT_EQ(Clipboard(), before);
    view->RunCommand(CMD_CLPBRD_COPY_HEXFMT);
    EXPECT_EQ(Clipboard(), "22 23\n32 33");
    // Select All after the Alt press is no block.
    view->RunCommand(CMD_SEL_ALL);
    EXPECT_TRUE(view->IsCommandAvailable(CMD_CLPBRD_COPY_PRNTSCRN));
}

TEST_F(HexCommands, CopiesAboveEightMebibytesAreRefused)
{
    std::vector<std::uint8_t> big(0x800001, 0x11);
    view->AttachData(Attach(big));
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    tarvix::MessageBoxResponder boxes;
    view->SetSelection({{0, 0x800000, 0}}, false, false);
    view->RunCommand(CMD_CLPBRD_COPY_BASE64);
    EXPECT_EQ(Clipboard().size(), 0x800000 / 3 * 4 + 4);
    EXPECT_TRUE(boxes.calls().empty());

    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    view->RunCommand(CMD_SEL_ALL);
    view->RunCommand(CMD_CLPBRD_COPY_HEX);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Selection size is too big to copy.\r\nTry to select less.");
    EXPECT_EQ(boxes.calls()[0].caption, "Error");
    EXPECT_EQ(boxes.calls()[0].icon, tarvix::MsgIcon::Error);
    EXPECT_EQ(Clipboard(), "kept");
    // The caret offset is no copy of the selection.
    view->RunCommand(CMD_CLPBRD_COPY_OFFSET);
    EXPECT_EQ(Clipboard(), "0x000000");
    EXPECT_EQ(boxes.calls().size(), 1u);

    // Regions that lie outside the data are refused too.
    view->SetSelection({{0x800000, 2, 0}}, false, false);
    view->RunCommand(CMD_CLPBRD_COPY_HEX);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].caption, "Error");
    EXPECT_EQ(Clipboard(), "0x000000");
}

TEST_F(HexCommands, PastesOverwriteFromTheCaretAndStopAtTheEnd)
{
    const auto paste = [&](const QString& text, HexCommand cmd) {
        QGuiApplication::clipboard()->setText(text);
        host.codes.clear();
        view->RunCommand(cmd);
    };
    view->SetSelection({{0x40, 8, 0}}, false, false); // ignored
    view->SetCaretOffset(0x20, true, false);
    paste(QStringLiteral("4d5A9"), CMD_CLPBRD_PASTE_HEX);
    EXPECT_EQ((std::vector<std::uint8_t>(buf.begin() + 0x20, buf.begin() + 0x24)),
              (std::vector<std::uint8_t>{0x4D, 0x5A, 0x09, 0x23}));
    EXPECT_EQ(view->GetCaretOffset(), 0x20u);
    EXPECT_EQ(std::count(host.codes.begin(), host.codes.end(), kData), 1);
    EXPECT_EQ(buf[0x40], 0x40);

    paste(QStringLiteral("4G"), CMD_CLPBRD_PASTE_HEX);
    EXPECT_EQ(buf[0x20], 0x4D);
    EXPECT_TRUE(host.codes.empty());

    paste(QStringLiteral("AB"), CMD_CLPBRD_PASTE_TEXTUTF16);
    EXPECT_EQ((std::vector<std::uint8_t>(buf.begin() + 0x20, buf.begin() + 0x24)),
              (std::vector<std::uint8_t>{0x41, 0x00, 0x42, 0x00}));
    view->SetCodePage(936);
    paste(QStringLiteral("你"), CMD_CLPBRD_PASTE_TEXTCP);
    EXPECT_EQ(buf[0x20], 0xC4);
    EXPECT_EQ(buf[0x21], 0xE3);

    // Ten bytes four before the end: four are written, and marked.
    view->SetCaretOffset(0xFC, true, false);
    paste(QStringLiteral("00112233445566778899"), CMD_CLPBRD_PASTE_HEX);
    EXPECT_EQ((std::vector<std::uint8_t>(buf.end() - 5, buf.end())),
              (std::vector<std::uint8_t>{0xFB, 0x00, 0x11, 0x22, 0x33}));
    EXPECT_TRUE(impl().Selection().ChangeMarksContain(0xFF));
    EXPECT_FALSE(impl().Selection().ChangeMarksContain(0xFB));

    view->SetWritable(false);
    paste(QStringLiteral("FF"), CMD_CLPBRD_PASTE_HEX);
    EXPECT_EQ(buf[0xFC], 0x00);
}

// Answers bookmarks on 0x10..0x13 (id 7) and 0x14 (id 8), a template field on 0x30..0x3F (id 1).
class FakeHover final : public INTERNAL::IHexHoverSource {
public:
    std::optional<INTERNAL::HexHoverItem> BookmarkAt(std::uint64_t offset) const override
    {
        if (offset >= 0x10 && offset < 0x14)
            return INTERNAL::HexHoverItem{7, QStringLiteral("boot vector")};
        if (offset == 0x14)
            return INTERNAL::HexHoverItem{8, QStringLiteral("checksum")};
        return std::nullopt;
    }
    std::optional<INTERNAL::HexHoverItem> TemplateFieldAt(std::uint64_t offset) const override
    {
        if (offset >= 0x30 && offset < 0x40)
            return INTERNAL::HexHoverItem{1, QStringLiteral("header.magic")};
        return std::nullopt;
    }
};

TEST_F(HexCommands, HoverTipsShowOncePerItemAndHideAfterFiveSeconds)
{
    using INTERNAL::HexTipKind;
    FakeHover hover;
    impl().SetHoverSource(&hover);
    auto& w = static_cast<INTERNAL::HexViewWnd&>(*wnd);
    const auto at = [&](std::uint64_t off) {
        const auto pt = impl().Layout().OffsetToHexPoint(off, impl().VPos(), impl().HPos());
        return QPoint(static_cast<int>(pt.x) + 2, static_cast<int>(pt.y) + 2);
    };
    const auto move = [&](QPoint pt) {
        QMouseEvent ev(QEvent::MouseMove, pt, wnd->mapToGlobal(pt), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(wnd, &ev);
    };
    const tarvix::LocalTime t0{2024, 5, 1, 10, 0, 0};
    tarvix::Clock::setFixed(t0);

    move(at(0x11));
    INTERNAL::HexTrackTip& tip = w.Tip(HexTipKind::Bookmark);
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.text(), "boot vector");
    EXPECT_EQ(tip.pos(), wnd->mapToGlobal(at(0x11)) + QPoint(3, 3));
    EXPECT_TRUE(w.TipTimer(HexTipKind::Bookmark).isActive());

    const QPoint inside = wnd->mapToGlobal(at(0x11));
    tarvix::Clock::setFixed(tarvix::LocalTime{2024, 5, 1, 10, 0, 4});
    impl().OnTipTimer(HexTipKind::Bookmark, inside);
    EXPECT_TRUE(tip.isVisible());
    tarvix::Clock::setFixed(tarvix::LocalTime{2024, 5, 1, 10, 0, 5});
    impl().OnTipTimer(HexTipKind::Bookmark, inside);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_TRUE(w.TipTimer(HexTipKind::Bookmark).isActive());
    move(at(0x13)); // the same bookmark: the tip stays hidden
    EXPECT_FALSE(tip.isVisible());
    move(at(0x14)); // another bookmark
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.text(), "checksum");
    move(at(0x20)); // off the bookmarks, then back
    EXPECT_FALSE(tip.isVisible());
    EXPECT_FALSE(w.TipTimer(HexTipKind::Bookmark).isActive());
    move(at(0x12));
    EXPECT_TRUE(tip.isVisible());

    // The pointer outside the view hides the tip and forgets the bookmark.
    impl().OnTipTimer(HexTipKind::Bookmark, wnd->mapToGlobal(QPoint(-10, -10)));
    EXPECT_FALSE(tip.isVisible());
    EXPECT_FALSE(w.TipTimer(HexTipKind::Bookmark).isActive());

    // Template fields have their own tip; one move off a bookmark only hides the bookmark's.
    INTERNAL::HexTrackTip& field = w.Tip(HexTipKind::TemplateField);
    move(at(0x12));
    move(at(0x31));
    EXPECT_FALSE(field.isVisible());
    move(at(0x32));
    EXPECT_TRUE(field.isVisible());
    EXPECT_EQ(field.text(), "header.magic");
    move(QPoint(1, 1)); // no byte under the pointer
    EXPECT_FALSE(field.isVisible());
    tarvix::Clock::setFixed(std::nullopt);
    impl().SetHoverSource(nullptr);
}

TEST_F(HexCommands, DestroyingTheWindowDetachesAndTellsTheOwnerLast)
{
    view->SetCapacity(32);
    view->SetSelection({{0, 4, 0}}, false, false);
    host.codes.clear();
    delete wnd;
    EXPECT_EQ(host.codes, (std::vector<std::uint32_t>{kDestroyed}));
    EXPECT_FALSE(view->IsCreated());
    EXPECT_FALSE(view->HasData());
    EXPECT_EQ(view->GetCapacity(), 16u);
    EXPECT_EQ(view->GetContextMenu(), nullptr);
    EXPECT_FALSE(view->IsCommandAvailable(CMD_ABOUT_DLG));
    EXPECT_FALSE(view->LoadKeyBindings({}));
    impl().OnKeyDown(INTERNAL::VK::LetterA, true, false, false); // nothing is bound any more
    impl().OnCommand(33042);
    EXPECT_EQ(host.codes.size(), 1u);
}

} // namespace
