// The view's own menu on the main dialog's area pages: a right-click or the context-menu key
// opens it, and its choices reach the view.
#include "MainDialogRig.h"

#include "platform/ui/PrintDialogService.h"
#include "platform/ui/TabControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace tarvix::test {
namespace {

using HEXVIEW::HexWindowKind;

// The window on the screen and the model chosen with a programmer: its pages hold data.
void ShowModel(MainDialogRig& rig, const std::string& model)
{
    rig.bus.Add(sim::SimKind::V20);
    rig.StartUp();
    rig.dialog->show();
    rig.Choose(model);
}

QWidget* ViewWindow(MainDialogRig& rig, ChipArea area)
{
    return rig.View(area).GetWindowByKind(HexWindowKind::View);
}

// The user shows the page's tab and right-clicks in its view; the menu that opens, if any.
QMenu* RightClick(MainDialogRig& rig, ChipArea area)
{
    rig.dialog->tab(MainId::AreaTab)->tabBar()->setCurrentIndex(static_cast<int>(area));
    QWidget* view = ViewWindow(rig, area);
    EXPECT_TRUE(view->isVisible());
    const QPoint at = view->rect().center();
    // Through the window, as the desktop delivers it: Qt makes the context-menu event itself.
    QTest::mouseClick(rig.dialog->windowHandle(), Qt::RightButton, {}, view->mapTo(rig.dialog.get(), at));
    QMenu* menu = rig.View(area).GetContextMenu();
    if (menu == nullptr || !menu->isVisible())
        return nullptr;
    // At the pointer (moved to whichever side of it the screen has room for).
    EXPECT_TRUE(menu->geometry().adjusted(-1, -1, 1, 1).contains(view->mapToGlobal(at)));
    return menu;
}

// The user rests the pointer on the sub-menu that holds the item with the menu id, which opens
// it; the item, as the open sub-menu shows it.
QAction* Shown(QMenu& menu, std::uint16_t id)
{
    for (QAction* top : menu.actions()) {
        QMenu* sub = top->menu();
        for (QAction* action : sub ? sub->actions() : QList<QAction*>{}) {
            if (action->data().toUInt() != id)
                continue;
            menu.setActiveAction(top);
            EXPECT_TRUE(sub->isVisible()) << id;
            return action;
        }
    }
    ADD_FAILURE() << "no item " << id;
    return nullptr;
}

// The user opens the item's sub-menu and clicks the item.
void Choose(QMenu& menu, std::uint16_t id)
{
    QAction* item = Shown(menu, id);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled()) << id;
    auto* sub = qobject_cast<QMenu*>(item->parent());
    QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(item).center());
    EXPECT_FALSE(menu.isVisible()) << "a choice closes the menu";
}

TEST(ViewMenu, ARightClickOnEachPageOpensItsViewsMenu)
{
    MainDialogRig rig;
    ShowModel(rig, "ABC1"); // program, option and data pages
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data}) {
        SCOPED_TRACE(static_cast<int>(area));
        QMenu* menu = RightClick(rig, area);
        ASSERT_NE(menu, nullptr);
        for (const auto other : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
            EXPECT_EQ(rig.View(other).GetContextMenu()->isVisible(), other == area);
        menu->hide();
    }
    EXPECT_TRUE(rig.boxes.unexpected().empty());
}

TEST(ViewMenu, TheContextMenuKeyOpensItAtTheViewsCorner)
{
    MainDialogRig rig;
    ShowModel(rig, "ABC1");
    QWidget* view = ViewWindow(rig, ChipArea::Program);
    // What the desktop delivers for the key; the pointer may be anywhere.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(-500, -500), view->mapToGlobal(QPoint(-500, -500)));
    QApplication::sendEvent(view, &key);
    QMenu* menu = rig.View(ChipArea::Program).GetContextMenu();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), view->mapToGlobal(QPoint(0, 0)));
    menu->hide();
}

// Items are greyed and checked by the view's own rules: a read-only page pastes nothing, a
// 16-bit page is grouped by words.
TEST(ViewMenu, ItsItemsFollowTheViewsAvailability)
{
    MainDialogRig rig;
    ShowModel(rig, "WIDE14");
    QGuiApplication::clipboard()->setText(QStringLiteral("AA"));

    QMenu* menu = RightClick(rig, ChipArea::Program);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(*menu, 33005)->isChecked()) << "16bit Word";
    EXPECT_FALSE(Shown(*menu, 33032)->isEnabled()) << "paste";
    menu->hide();

    rig.boxes.answer(IDOK);
    rig.dialog->dispatchCommand(Cmd::AllowEdit);
    menu = RightClick(rig, ChipArea::Program);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(*menu, 33032)->isEnabled()) << "paste";
    menu->hide();

    menu = RightClick(rig, ChipArea::Data);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(*menu, 33004)->isChecked()) << "8bit Byte";
    menu->hide();
}

TEST(ViewMenu, ItsChoicesOpenTheViewsDialogs)
{
    MainDialogRig rig;
    ShowModel(rig, "ABC1");
    HEXVIEW::IHexView& view = rig.View(ChipArea::Option);

    QMenu* menu = RightClick(rig, ChipArea::Option);
    ASSERT_NE(menu, nullptr);
    Choose(*menu, 33047); // Data Interpreter...
    QWidget* interp = view.GetWindowByKind(HexWindowKind::DataInterp);
    ASSERT_NE(interp, nullptr);
    EXPECT_TRUE(interp->isVisible());

    menu = RightClick(rig, ChipArea::Option);
    ASSERT_NE(menu, nullptr);
    Choose(*menu, 33022); // Bookmarks Manager...
    QWidget* bookmarks = view.GetWindowByKind(HexWindowKind::Bookmarks);
    ASSERT_NE(bookmarks, nullptr);
    EXPECT_TRUE(bookmarks->isVisible());

    QTemporaryDir dir;
    PrintDialogScript print;
    print.answer(PrintAnswer{dir.filePath(QStringLiteral("option.pdf")), QPrinter::AllPages});
    menu = RightClick(rig, ChipArea::Option);
    ASSERT_NE(menu, nullptr);
    Choose(*menu, 33054); // Print...
    ASSERT_EQ(print.calls().size(), 1u);
    EXPECT_FALSE(print.calls()[0].unexpected);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("option.pdf"))).size() > 0);
    EXPECT_TRUE(rig.boxes.unexpected().empty());
}

} // namespace
} // namespace tarvix::test
