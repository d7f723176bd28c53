// A dialog built from a template, driven by id: creation, keys, radio groups with data exchange,
// notifications, messages and timers, menus, toolbar and the busy guard.
#include "TestDialog.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabControl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace tarvix::test {
namespace {

using Notes = std::vector<std::pair<int, int>>;

class DialogBaseTest : public ::testing::Test {
protected:
    void SetUp() override { DialogBase::setBaseUnitsForTest(6, 12); }
    void TearDown() override { DialogBase::setBaseUnitsForTest(0, 0); }
};

TEST_F(DialogBaseTest, BuildsControlsFromTheTemplateAndFindsThemById)
{
    TestDialog dlg;
    dlg.createModeless();

    EXPECT_TRUE(qobject_cast<QCheckBox*>(dlg.item(1401)));
    EXPECT_TRUE(qobject_cast<QRadioButton*>(dlg.item(1469)));
    EXPECT_TRUE(dlg.combo(1424) && dlg.combo(1010) && dlg.list(1408) && dlg.edit(1008) && dlg.label(1400));
    EXPECT_TRUE(dlg.tab(1244) && dlg.progress(1005) && dlg.item(1045));
    EXPECT_EQ(dlg.findChild<QWidget*>("id_1401"), dlg.item(1401));
    EXPECT_EQ(dlg.item(-1), nullptr);
    EXPECT_EQ(dlg.item(4711), nullptr);

    // x * 6 / 4 and y * 12 / 8, rounded half away from zero: 17 -> 25.5 -> 26.
    EXPECT_EQ(dlg.itemRectPx(1401), QRect(26, 147, 60, 15));
    EXPECT_EQ(dlg.clientArea()->size(), QSize(491, 261));
    EXPECT_NE(dlg.menuBar(), nullptr);

    // A combo keeps its closed height; the template height sizes its list.
    EXPECT_EQ(dlg.itemRectPx(1424).height(), dlg.combo(1424)->sizeHint().height());
    EXPECT_EQ(dlg.combo(1424)->getCount(), 4);
    EXPECT_EQ(dlg.combo(1424)->getCurSel(), -1);
    EXPECT_EQ(dlg.combo(1010)->getCurSel(), -1);
    EXPECT_EQ(dlg.itemText(1010), "");

    EXPECT_TRUE(dlg.isItemShown(1208)); // visible before the dialog itself is shown
    EXPECT_FALSE(dlg.isItemShown(1045));
    EXPECT_FALSE(dlg.isItemEnabled(1467));
    EXPECT_TRUE(dlg.edit(1008)->isReadOnly());
    EXPECT_EQ(dlg.clientArea()->children().first(), dlg.findChild<QGroupBox*>()); // frames lowered
    EXPECT_TRUE(qobject_cast<QPushButton*>(dlg.item(1))->isDefault());
    EXPECT_FALSE(qobject_cast<QPushButton*>(dlg.item(1208))->autoDefault());
}

TEST_F(DialogBaseTest, DialogUnitsRoundLikeMulDiv)
{
    TestDialog dlg;
    struct Case {
        DuRect du;
        QRect px;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{1, 1, 1, 1}, {2, 2, 2, 2}},     // 1.5 rounds up
        {{2, 2, 3, 3}, {3, 3, 5, 5}},     // 3, 3, 4.5 -> 5
        {{-1, -1, 4, 8}, {-2, -2, 6, 12}}, // half away from zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(dlg.duToPx(c.du), c.px) << c.du.x << "," << c.du.y;
}

struct KeyCase {
    const char* name;
    std::function<void(TestDialog&)> act;
    bool ends;
    int result;
    Notes notes;
};

TEST_F(DialogBaseTest, EnterEscAndTheCloseBoxFollowTheDialogRules)
{
    const KeyCase cases[] = {
        {"Enter sends the default button", [](TestDialog& d) { QTest::keyClick(d.edit(1008), Qt::Key_Return); },
         true, IDOK, {}},
        {"Enter on a check box sends the default button",
         [](TestDialog& d) {
             d.button(1401)->setFocus();
             QTest::keyClick(d.button(1401), Qt::Key_Return);
         },
         true, IDOK, {}},
        {"Enter on a focused push button clicks it",
         [](TestDialog& d) {
             d.button(1208)->setFocus();
             QTest::keyClick(d.button(1208), Qt::Key_Return);
         },
         false, 0, {{1208, BN_CLICKED}}},
        {"Enter with the default button disabled does nothing",
         [](TestDialog& d) {
             d.enableItem(1, false);
             QTest::keyClick(d.edit(1008), Qt::Key_Enter);
         },
         false, 0, {}},
        {"Enter in a combo whose open list has nothing picked sends the default button",
         [](TestDialog& d) {
             d.combo(1010)->showPopup();
             QTest::keyClick(d.combo(1010)->view(), Qt::Key_Return);
             EXPECT_FALSE(d.combo(1010)->view()->isVisible());
         },
         true, IDOK, {{1010, CBN_DROPDOWN}}},
        {"Enter on an item picked in a combo's open list chooses it",
         [](TestDialog& d) {
             d.combo(1010)->showPopup();
             d.combo(1010)->view()->setCurrentIndex(d.combo(1010)->model()->index(2, 0));
             QTest::keyClick(d.combo(1010)->view(), Qt::Key_Return);
             EXPECT_EQ(d.combo(1010)->getCurSel(), 2);
             EXPECT_EQ(d.itemText(1010), "abc");
         },
         false, 0, {{1010, CBN_DROPDOWN}}},
        {"Esc sends 2", [](TestDialog& d) { QTest::keyClick(d.edit(1008), Qt::Key_Escape); }, true, IDCANCEL, {}},
        {"the close box sends WM_CLOSE, which sends 2", [](TestDialog& d) { d.close(); }, true, IDCANCEL,
         {{0, static_cast<int>(WM_CLOSE)}}},
        {"a click on 2 cancels", [](TestDialog& d) { d.button(2)->click(); }, true, IDCANCEL, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialog dlg;
        dlg.createModeless();
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        dlg.edit(1008)->setFocus();
        c.act(dlg);
        EXPECT_EQ(dlg.isEnded(), c.ends);
        EXPECT_EQ(dlg.ends, c.ends ? 1 : 0); // onEnd ran exactly once
        if (c.ends) {
            EXPECT_EQ(dlg.result(), c.result);
        }
        EXPECT_EQ(dlg.notes, c.notes);
    }
}

TEST_F(DialogBaseTest, OkSavesTheControlsAndCancelDoesNot)
{
    for (const int id : {IDOK, IDCANCEL}) {
        TestDialog dlg;
        dlg.algorithm = 0;
        dlg.createModeless();
        dlg.checkDlgButton(1469, 1);
        dlg.dispatchCommand(id);
        EXPECT_EQ(dlg.result(), id);
        EXPECT_EQ(dlg.algorithm, id == IDOK ? 1 : 0);
    }
}

TEST_F(DialogBaseTest, RadioGroupsExchangeTheirIndexIncludingNone)
{
    TestDialog dlg;
    dlg.algorithm = 1;
    dlg.addressCount = 2;
    dlg.checkId = 1;
    dlg.description = "DIP8\r\nVDD=1";
    dlg.createModeless();

    EXPECT_TRUE(dlg.isDlgButtonChecked(1469));
    EXPECT_FALSE(dlg.isDlgButtonChecked(1468));
    EXPECT_TRUE(dlg.isDlgButtonChecked(1050)); // the second group is independent of the first
    EXPECT_TRUE(dlg.isDlgButtonChecked(1401));
    EXPECT_EQ(dlg.itemText(1400), "DIP8\r\nVDD=1");
    EXPECT_EQ(dlg.label(1400)->text(), "DIP8\nVDD=1");
    dlg.setItemText(1400, "VDD Reset/\rRelease Level");
    EXPECT_EQ(dlg.label(1400)->text(), "VDD Reset/\nRelease Level");
    EXPECT_EQ(dlg.itemText(1400), "VDD Reset/\rRelease Level");
    dlg.setItemText(1400, "DIP8\r\nVDD=1");

    dlg.addressCount = -1; // none: the whole group is cleared
    dlg.updateData(false);
    EXPECT_EQ(dlg.checkedRadioIndex(1224), -1);
    EXPECT_TRUE(dlg.isDlgButtonChecked(1469));
    dlg.addressCount = 7;
    dlg.updateData(true);
    EXPECT_EQ(dlg.addressCount, -1);

    dlg.button(1049)->click(); // the user's click notifies and checks within the group only
    dlg.updateData(true);
    EXPECT_EQ(dlg.addressCount, 1);
    EXPECT_EQ(dlg.algorithm, 1);
    EXPECT_EQ(dlg.notes, (Notes{{1049, BN_CLICKED}}));

    dlg.checkDlgButton(1469, 0); // clearing a checked radio works despite exclusivity
    EXPECT_EQ(dlg.checkedRadioIndex(1468), -1);
    dlg.checkDlgButton(1468, 1);
    EXPECT_EQ(dlg.checkedRadioIndex(1469), 0);
}

TEST_F(DialogBaseTest, OnlyTheUsersActionsNotify)
{
    TestDialog dlg;
    dlg.createModeless();
    dlg.tab(1244)->insertItem(0, "程序区");
    dlg.tab(1244)->insertItem(1, "选项区");

    dlg.combo(1424)->setCurSel(2);
    dlg.combo(1424)->selectString(-1, "3");
    dlg.combo(1010)->setEditTextSilently("zk");
    dlg.checkDlgButton(1401, 1);
    dlg.checkDlgButton(1049, 1);
    dlg.tab(1244)->setCurSel(1);
    dlg.setItemText(1010, "ZK8");
    EXPECT_TRUE(dlg.notes.empty());

    dlg.combo(1424)->userSelect(1);
    dlg.button(1401)->click();
    dlg.tab(1244)->tabBar()->setCurrentIndex(0); // as a click on the tab does
    QTest::keyClick(dlg.combo(1010)->lineEdit(), Qt::Key_C);
    EXPECT_EQ(dlg.notes, (Notes{{1424, CBN_SELCHANGE}, {1401, BN_CLICKED}, {1244, TCN_SELCHANGE},
                               {1010, CBN_EDITCHANGE}}));
    EXPECT_EQ(dlg.itemText(1424), "1");
    EXPECT_EQ(dlg.itemText(1010), "ZK8c");
}

TEST_F(DialogBaseTest, ComboLosingFocusNotifiesButOpeningItsListDoesNot)
{
    TestDialog dlg;
    dlg.createModeless();
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    dlg.combo(1424)->setFocus();
    QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(dlg.combo(1424), &popupOut);
    EXPECT_TRUE(dlg.notes.empty());
    dlg.edit(1008)->setFocus();
    EXPECT_EQ(dlg.notes, (Notes{{1424, CBN_KILLFOCUS}}));

    dlg.notes.clear();
    dlg.combo(1010)->showPopup();
    EXPECT_EQ(dlg.notes, (Notes{{1010, CBN_DROPDOWN}}));
    dlg.combo(1010)->hidePopup();
}

TEST_F(DialogBaseTest, MessagesAndTimersRouteByNumber)
{
    TestDialog dlg;
    dlg.createModeless();

    EXPECT_EQ(dlg.sendMessage(WM_HEX_EDITED, 4, 3), 7);
    EXPECT_EQ(dlg.sendMessage(WM_INIT_DONE), 0); // no handler: nothing happens
    EXPECT_FALSE(dlg.dispatchCommand(4711));

    int posted = 0;
    dlg.onTick = [&] { ++posted; };
    dlg.postMessage(WM_TIMER, 9);
    EXPECT_EQ(posted, 0); // queued, not run on the spot
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.ticks, std::vector<int>{9});

    QEventLoop loop;
    dlg.onTick = [&] {
        dlg.killTimer(5);
        loop.quit();
    };
    dlg.setTimer(5, 0);
    loop.exec();
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.ticks, (std::vector<int>{9, 5})); // killed after its first tick

    dlg.sendMessage(WM_CLOSE);
    EXPECT_EQ(dlg.result(), IDCANCEL);
}

// A window announces its first frame once each time it opens: after the exposure that paints
// it, never before it is shown.
TEST_F(DialogBaseTest, FirstFrameIsAnnouncedOncePerOpening)
{
    TestDialog dlg;
    int drawn = 0;
    QObject::connect(&dlg, &DialogBase::firstFrameDrawn, [&] { ++drawn; });
    dlg.createModeless();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(drawn, 0);

    dlg.show();
    // However long the machine takes to paint: a frame that never comes ends at the test's limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn == 1; }, std::numeric_limits<int>::max()));
    dlg.hide();
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg, std::numeric_limits<int>::max()));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(drawn, 1);
}

// Taken down while shown with the focus in a combo, a dialog hears nothing from its controls on
// the way (the sanitizers catch a notification reaching its remains).
TEST_F(DialogBaseTest, ADialogTakenDownWhileShownHearsNothingMore)
{
    auto dlg = std::make_unique<TestDialog>();
    dlg->createModeless();
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    dlg->combo(1424)->setFocus();
    ASSERT_TRUE(dlg->combo(1424)->hasFocus());
    dlg.reset();
}

TEST_F(DialogBaseTest, ParentsOwnersAndTheMainDialog)
{
    TestDialog main;
    main.createModeless();
    DialogBase::setMainDialog(&main);

    TestDialog page;
    page.createChild(main.item(1045));
    EXPECT_FALSE(page.isWindow());
    // A view deep inside a page reaches the dialog that handles its message.
    EXPECT_EQ(DialogBase::ancestorHandling(page.edit(1008), WM_HEX_EDITED), &page);
    EXPECT_EQ(DialogBase::ancestorHandling(page.edit(1008), WM_SHOW_CONFIG_CHOOSER), nullptr);
    EXPECT_EQ(page.parentDialog(), &main);

    TestDialog chooser; // no parent: owner, else the main dialog
    EXPECT_EQ(chooser.parentDialog(), &main);
    TestDialog owner;
    chooser.setOwner(&owner);
    EXPECT_EQ(chooser.parentDialog(), &owner);
    EXPECT_EQ(main.parentDialog(), nullptr);

    DialogBase::setMainDialog(nullptr);
    EXPECT_EQ(DialogBase::mainDialog(), nullptr);
}

TEST_F(DialogBaseTest, MenuItemsAreBuiltFromTheTableAndSendTheirIds)
{
    TestDialog dlg;
    dlg.createModeless();
    EXPECT_EQ(dlg.menuItemTexts(0), (QStringList{"打开文件(&O)", "", "退出(&X)"}));
    EXPECT_EQ(dlg.menuItemTexts(9), QStringList{});

    dlg.menuAction(32813)->trigger();
    EXPECT_EQ(dlg.notes, (Notes{{32813, BN_CLICKED}}));

    EXPECT_TRUE(dlg.removeMenuItemByPosition(0, 0));
    EXPECT_FALSE(dlg.removeMenuItemByPosition(0, 5));
    EXPECT_EQ(dlg.menuItemTexts(0), (QStringList{"", "退出(&X)"}));
    EXPECT_EQ(dlg.menuAction(32813), nullptr);

    dlg.checkMenuItem(32818, true);
    EXPECT_TRUE(dlg.isMenuItemChecked(32818));
    dlg.checkMenuItem(32818, false);
    EXPECT_FALSE(dlg.isMenuItemChecked(32818));
}

TEST_F(DialogBaseTest, ToolbarButtonsAreIndependentOfTheMenu)
{
    constexpr ToolbarRow kTools[] = {{32813, "打开文件"}, {kSeparator}, {32818, "下载"}};
    TestDialog dlg;
    dlg.createModeless();
    dlg.createToolBar(kTools, QSize(40, 40));

    dlg.enableToolbarButton(32818, false);
    EXPECT_FALSE(dlg.isToolbarButtonEnabled(32818));
    EXPECT_TRUE(dlg.isMenuItemEnabled(32818));
    EXPECT_FALSE(dlg.isToolbarButtonEnabled(4711));

    dlg.toolbarButton(32813)->click();
    dlg.toolbarButton(32818)->click(); // disabled: nothing
    EXPECT_EQ(dlg.notes, (Notes{{32813, BN_CLICKED}}));
    EXPECT_GE(dlg.toolbarButton(32813)->minimumHeight(), 40);
}

TEST_F(DialogBaseTest, BusyGuardRefusesAndGreysTheChosenCommands)
{
    constexpr int kRefused[] = {32813, 32818};
    TestDialog dlg;
    dlg.createModeless();
    dlg.setBusyRefusedCommands(kRefused);
    dlg.enableMenuItem(32813, false); // the item's own state outlives the busy time

    dlg.beginBusy();
    dlg.beginBusy();
    EXPECT_FALSE(dlg.isMenuItemEnabled(32818));
    EXPECT_TRUE(dlg.isMenuItemEnabled(32822)); // help stays available
    EXPECT_FALSE(dlg.dispatchCommand(32818));
    dlg.menuAction(32822)->trigger();
    dlg.endBusy();
    EXPECT_FALSE(dlg.dispatchCommand(32818)); // still busy: busy states nest
    dlg.endBusy();
    dlg.endBusy(); // one too many changes nothing
    EXPECT_FALSE(dlg.isBusy());

    EXPECT_TRUE(dlg.isMenuItemEnabled(32818));
    EXPECT_FALSE(dlg.isMenuItemEnabled(32813));
    EXPECT_TRUE(dlg.dispatchCommand(32818));
    EXPECT_EQ(dlg.notes, (Notes{{32822, BN_CLICKED}, {32818, BN_CLICKED}}));
}

TEST_F(DialogBaseTest, StatusBarPanesClampTheirWidths)
{
    TestDialog dlg;
    dlg.createModeless();
    StatusBar* bar = dlg.createStatusBar({"状态栏消息", "状态栏时间", "状态栏日期"});
    ASSERT_EQ(bar->paneCount(), 3);
    EXPECT_GT(bar->paneWidth(1), 0); // sized from its indicator text
    EXPECT_EQ(bar->geometry().bottom(), dlg.clientArea()->height() - 1);

    bar->setPaneWidth(0, -40);
    EXPECT_EQ(bar->paneWidth(0), 0);
    bar->setPaneWidth(9, 10); // a bad pane changes nothing
    EXPECT_EQ(bar->paneWidth(9), -1);
    bar->setPaneText(2, "12:00:00");
    EXPECT_EQ(bar->paneText(2), "12:00:00");
    EXPECT_EQ(bar->paneText(3), "");
}

// Whatever Windows face a template names and whatever font the locale would put in its place,
// every dialog measures its units with the one dialog font, which is installed.
TEST(DialogUnits, EveryTemplateMeasuresWithTheOneDialogFont)
{
    const QFont song = DialogBase::dialogFont({"宋体", 10});
    const QFont shell = DialogBase::dialogFont({"MS Shell Dlg", 8});
    EXPECT_EQ(QFontInfo(song).family(), DialogBase::DialogFontFamily);
    EXPECT_EQ(QFontInfo(shell).family(), DialogBase::DialogFontFamily);
    EXPECT_EQ(QFontMetrics(song).height(), QFontMetrics(shell).height());

    TestDialog dlg;
    dlg.createModeless();
    const QFontMetrics fm(DialogBase::dialogFont({"x", 1}));
    EXPECT_EQ(dlg.baseUnits().height(), fm.height());
    EXPECT_EQ(QFontInfo(dlg.font()).family(), DialogBase::DialogFontFamily);
}

// A face the system lacks still resolves to the dialog font, and the size is the tallest whose
// lines fit the Windows cell height (the smallest size when none fits). Cells 10, 63 and 83 are
// heights where the dialog font's ascent or descent lands on a half pixel.
TEST(DialogUnits, ResourceFontsFitTheirCellHeight)
{
    for (const QString& face : {QStringLiteral("幼圆"), DialogBase::DialogFontFamily}) {
        for (const QFont::Weight weight : {QFont::Normal, QFont::DemiBold, QFont::Bold}) {
            for (const int cell : {1, 9, 10, 14, 15, 16, 40, 60, 63, 83}) {
                SCOPED_TRACE(testing::Message() << face.toStdString() << " weight " << weight << " cell " << cell);
                const QFont font = DialogBase::resourceFont(face, cell, weight);
                EXPECT_EQ(QFontInfo(font).family(), DialogBase::DialogFontFamily);
                EXPECT_EQ(font.weight(), weight);
                const int pixels = font.pixelSize();
                ASSERT_GE(pixels, 1);
                EXPECT_LE(pixels, cell);
                if (pixels > 1) {
                    EXPECT_LE(QFontMetrics(font).height(), cell);
                }
                if (pixels < cell) {
                    QFont larger = font;
                    larger.setPixelSize(pixels + 1);
                    EXPECT_GT(QFontMetrics(larger).height(), cell);
                }
            }
        }
    }
}

// A face the system lacks draws exactly as the face named first before the dialog font would:
// the main window's texts, Chinese, Latin and digits, pixel for pixel.
TEST(DialogUnits, AResourceFaceTheSystemLacksDrawsAsNamed)
{
    const auto draw = [](const QFont& font) {
        QImage image(400, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("请选择MCU类型！ 0x3B09 100% 校验和"));
        return image;
    };
    for (const QFont::Weight weight : {QFont::Medium, QFont::DemiBold, QFont::Bold}) {
        const QFont font = DialogBase::resourceFont(QStringLiteral("微软"), 16, weight);
        QFont named;
        named.setFamilies({QStringLiteral("微软"), DialogBase::DialogFontFamily});
        named.setWeight(weight);
        named.setStyleHint(QFont::SansSerif);
        named.setPixelSize(font.pixelSize());
        EXPECT_TRUE(draw(font) == draw(named)) << "weight " << weight;
    }
}

} // namespace
} // namespace tarvix::test
