// Tool windows, the style of custom rows, the dynamic layout of resizable dialogs and the colour
// chooser behind its seam.
#include "platform/ui/ColorDialogService.h"
#include "platform/ui/DialogBase.h"
#include "platform/ui/DynamicLayout.h"

#include <QApplication>
#include <QResizeEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvix {
namespace {

constexpr ControlRow kRows[] = {
    {ControlKind::Custom, 10, "", {0, 0, 100, 80}, Style::OwnerData | Style::Border},
    {ControlKind::PushButton, 11, "Close", {110, 90, 40, 14}},
    {ControlKind::PushButton, 12, "Toggle", {60, 90, 10, 10}},
    {ControlKind::Edit, 13, "", {0, 90, 50, 12}},
};
constexpr DialogTemplate kTool{901, "Tool", DialogStyle::Resizable | DialogStyle::ToolWindow, {"Sans", 8}, 160, 110,
                               kRows};
constexpr DialogTemplate kPlain{902, "Plain", 0, {"Sans", 8}, 160, 110, kRows};

// The list grows both ways, the toggle keeps to the middle, Close to the bottom-right corner and
// the edit to the bottom edge.
constexpr DynamicMove kMoves[] = {
    {10, 0, 0, 100, 100},
    {11, 100, 100, 0, 0},
    {12, 50, 100, 0, 0},
    {13, 0, 100, 0, 0},
};

class DialogLayout : public ::testing::Test {
protected:
    void SetUp() override { DialogBase::setBaseUnitsForTest(8, 16); }
    void TearDown() override { DialogBase::setBaseUnitsForTest(0, 0); }
};

TEST_F(DialogLayout, ToolWindowsAreToolsAndCustomRowsKeepTheirStyle)
{
    DialogBase tool(kTool);
    tool.createModeless();
    EXPECT_EQ(tool.windowType(), Qt::Tool);
    EXPECT_EQ(tool.itemStyle(10), Style::OwnerData | Style::Border);
    EXPECT_EQ(tool.itemStyle(11), 0u);
    EXPECT_EQ(tool.itemStyle(99), 0u);
    auto* placed = new QWidget;
    tool.replaceItem(10, placed);
    EXPECT_EQ(tool.itemStyle(10), Style::OwnerData | Style::Border); // the new control keeps the row's style

    DialogBase plain(kPlain);
    plain.createModeless();
    EXPECT_EQ(plain.windowType(), Qt::Dialog);
}

TEST_F(DialogLayout, ControlsMoveAndGrowByTheirSharesOfTheSizeChange)
{
    DialogBase dialog(kTool);
    dialog.createModeless();
    DynamicLayout layout;
    const QRect list = dialog.itemRectPx(10);
    const QRect close = dialog.itemRectPx(11);
    const QRect toggle = dialog.itemRectPx(12);
    const QRect edit = dialog.itemRectPx(13);
    layout.start(dialog, kMoves);

    // A hidden dialog takes its new size at once and hears of it when shown; the resize event
    // is sent here as the dialog would get it.
    const QSize start = dialog.size();
    dialog.resize(start + QSize(40, 30));
    QResizeEvent resized(dialog.size(), start);
    QApplication::sendEvent(&dialog, &resized);
    EXPECT_EQ(dialog.itemRectPx(10), list.adjusted(0, 0, 40, 30));
    EXPECT_EQ(dialog.itemRectPx(11), close.translated(40, 30));
    EXPECT_EQ(dialog.itemRectPx(12), toggle.translated(20, 30));
    EXPECT_EQ(dialog.itemRectPx(13), edit.translated(0, 30));

    // Switched off, a resize leaves the controls; started again, it measures from the new size.
    layout.stop();
    dialog.resize(start + QSize(40, -20));
    layout.apply();
    EXPECT_EQ(dialog.itemRectPx(11), close.translated(40, 30));
    layout.start(dialog, kMoves);
    dialog.resize(start + QSize(41, -20));
    layout.apply();
    EXPECT_EQ(dialog.itemRectPx(11), close.translated(41, 30));
    EXPECT_EQ(dialog.itemRectPx(12), toggle.translated(20, 30)); // half a pixel rounds down
    EXPECT_TRUE(layout.isActive());
}

TEST(ColorChooser, TheScriptAnswersAndTheButtonKeepsTheChosenColour)
{
    ColorDialogScript script;
    script.answer(QColor(Qt::red));
    script.answer(std::nullopt);
    ColorButton button;
    button.setColor(QColor(Qt::blue));
    QSignalSpy chosen(&button, &ColorButton::colorChosen);
    button.click();
    EXPECT_EQ(button.color(), QColor(Qt::red));
    button.click(); // cancelled
    EXPECT_EQ(button.color(), QColor(Qt::red));
    button.click(); // nothing queued: cancelled, and recorded as unexpected
    ASSERT_EQ(script.calls().size(), 3u);
    EXPECT_EQ(script.calls()[0].initial, QColor(Qt::blue));
    EXPECT_EQ(script.calls()[1].initial, QColor(Qt::red));
    EXPECT_FALSE(script.calls()[1].unexpected);
    EXPECT_TRUE(script.calls()[2].unexpected);
    EXPECT_EQ(chosen.count(), 1);
}

} // namespace
} // namespace tarvix
