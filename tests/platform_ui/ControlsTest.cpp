// Control adapters with the semantics dialogs rely on: combo searches, fills without selection,
// typed text kept, and list boxes that select or only scroll.
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ReportList.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvix {
namespace {

void fill(ComboBox& combo)
{
    for (const char* s : {"ZK801", "ZK801L", "abc", "ZK802", "Zk803"})
        combo.addString(s);
}

TEST(ComboBoxTest, PrefixAndExactSearchesWrapLikeTheClassicCombo)
{
    ComboBox combo(false);
    fill(combo);
    struct Case {
        int start;
        const char* text;
        bool exact;
        int found;
    };
    const Case cases[] = {
        {-1, "zk80", false, 0},   {0, "zk80", false, 1},  {1, "ZK80", false, 3}, {3, "zk80", false, 4},
        {4, "zk80", false, 0},    // wraps round past the end
        {2, "ABC", false, 2},     // wraps round to the start item itself
        {-1, "x", false, -1},     {99, "abc", false, 2}, // a bad start searches from the top
        {-1, "", false, 0},       {-1, "zk801", true, 0}, {0, "zk801", true, 0},
        {-1, "ZK80", true, -1},
    };
    for (const Case& c : cases) {
        const int found = c.exact ? combo.findStringExact(c.start, c.text) : combo.findStringPrefix(c.start, c.text);
        EXPECT_EQ(found, c.found) << c.start << " " << c.text << (c.exact ? " exact" : "");
    }
    EXPECT_EQ(ComboBox(false).findStringPrefix(-1, ""), -1);
}

TEST(ComboBoxTest, ProgramChangesKeepNoSelectionAndNotifyNobody)
{
    ComboBox combo(false);
    QSignalSpy selChange(&combo, &ComboBox::selChange);
    fill(combo);
    EXPECT_EQ(combo.getCurSel(), -1); // filling never selects

    EXPECT_EQ(combo.selectString(-1, "q"), -1);
    EXPECT_EQ(combo.getCurSel(), -1);
    EXPECT_EQ(combo.selectString(-1, "zk802"), 3);
    EXPECT_EQ(combo.selectString(-1, "q"), -1); // no match keeps the selection
    EXPECT_EQ(combo.getCurSel(), 3);

    combo.insertString(0, "first");
    EXPECT_EQ(combo.getCurSel(), 4); // the same item stays selected
    EXPECT_EQ(combo.deleteString(4), 5);
    EXPECT_EQ(combo.getCurSel(), -1); // the selected item went, and the selection with it
    EXPECT_EQ(combo.deleteString(5), -1);
    EXPECT_EQ(combo.getLBText(5), "");

    EXPECT_EQ(combo.setCurSel(1), 1);
    EXPECT_EQ(combo.setCurSel(9), -1); // out of range clears the selection
    EXPECT_EQ(combo.getCurSel(), -1);
    EXPECT_EQ(selChange.count(), 0);

    combo.userSelect(2);
    EXPECT_EQ(selChange.count(), 1);
    EXPECT_EQ(combo.currentText(), "ZK801L");
}

TEST(ComboBoxTest, EditableComboKeepsTheTypedTextWhileItsListChanges)
{
    ComboBox combo(true);
    QSignalSpy editChange(&combo, &ComboBox::editChange);
    combo.setEditTextSilently("C0");
    fill(combo);
    EXPECT_EQ(combo.getCurSel(), -1);
    EXPECT_EQ(combo.lineEdit()->text(), "C0");

    while (combo.getCount() != 0)
        combo.deleteString(0);
    combo.addString("ZK801");
    EXPECT_EQ(combo.lineEdit()->text(), "C0");
    EXPECT_EQ(combo.getCurSel(), -1);

    combo.setCurSel(0);
    EXPECT_EQ(combo.lineEdit()->text(), "ZK801");
    combo.setCurSel(-1);
    EXPECT_EQ(combo.lineEdit()->text(), "");
    combo.setEditTextSilently("x");
    combo.resetContent();
    EXPECT_EQ(combo.lineEdit()->text(), "");
    EXPECT_EQ(editChange.count(), 0);
}

TEST(ComboBoxTest, HistoryKeepsTheNewestFirstAndIgnoresCase)
{
    ComboBox combo(true);
    for (int i = 0; i < 50; ++i)
        combo.addToHistory(QString("t%1").arg(i), 50);
    EXPECT_EQ(combo.getCount(), 50);
    EXPECT_EQ(combo.getLBText(0), "t49");
    combo.addToHistory("T10", 50); // known: neither added nor moved
    EXPECT_EQ(combo.getCount(), 50);
    EXPECT_EQ(combo.getLBText(39), "t10");
    combo.addToHistory("new", 50); // the 51st drops the oldest
    EXPECT_EQ(combo.getCount(), 50);
    EXPECT_EQ(combo.getLBText(0), "new");
    EXPECT_EQ(combo.getLBText(49), "t1");
    EXPECT_EQ(combo.getCurSel(), -1);
}

TEST(ComboBoxTest, TypingGoesOnIntoTheEditFieldWhileTheListIsOpen)
{
    ComboBox combo(true);
    fill(combo);
    QSignalSpy editChange(&combo, &ComboBox::editChange);
    combo.show();
    combo.showPopup();
    QTest::keyClick(combo.view(), Qt::Key_Z);
    QTest::keyClick(combo.view(), Qt::Key_K);
    EXPECT_EQ(combo.lineEdit()->text(), "zk");
    EXPECT_EQ(editChange.count(), 2);
    combo.hidePopup();
}

TEST(ListBoxTest, AddAndSelectSelectsOnlyWhereSelectionExists)
{
    ListBox log(false);
    ListBox info(true);
    for (ListBox* list : {&log, &info}) {
        list->addStringAndSelect("a");
        list->addStringAndSelect("b");
        EXPECT_EQ(list->getCount(), 2);
        EXPECT_EQ(list->getText(1), "b");
        EXPECT_EQ(list->getText(2), "");
    }
    EXPECT_EQ(log.getCurSel(), 1);
    EXPECT_EQ(info.getCurSel(), -1);
    log.resetContent();
    EXPECT_EQ(log.getCount(), 0);
}

TEST(ReportListTest, RowsAndCellsByIndex)
{
    ReportList list;
    list.insertColumn(0, "固件名称", 150);
    list.insertColumn(1, "开始地址", 90);
    EXPECT_EQ(list.insertItem(-1, "a.hex"), 0);
    EXPECT_EQ(list.insertItem(-1, "b.hex"), 1);
    list.setItemText(1, 1, "1000H");
    list.setItemText(5, 1, "ignored");
    EXPECT_EQ(list.itemText(1, 1), "1000H");
    EXPECT_EQ(list.itemText(0, 1), "");
    EXPECT_EQ(list.selectedRow(), -1);
    list.selectRow(1);
    EXPECT_EQ(list.selectedRow(), 1);
    EXPECT_TRUE(list.deleteItem(0));
    EXPECT_FALSE(list.deleteItem(3));
    EXPECT_EQ(list.itemCount(), 1);
    EXPECT_EQ(list.itemText(0, 0), "b.hex");
}

} // namespace
} // namespace tarvix
