// The option-bit dialog on an HT chip, driven by control id: the chip's items, a five-bit item,
// a value item, and the staged words reaching the chip on OK.
#include "HtSupport.h"

#include "chips/optiondlg/CConfigDlg.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ModalHooks.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QTest>

namespace tarvix::test {
namespace {

class HtDialog : public ::testing::Test {
protected:
    void SetUp() override { DialogBase::setBaseUnitsForTest(6, 12); }
    void TearDown() override { DialogBase::setBaseUnitsForTest(0, 0); }

    void edit(BaseChip& chip, std::function<void(CConfigDlg&)> script)
    {
        host.chipDialogs.optionBits = [](BaseChip& c) { return CConfigDlg::run(c); };
        hooks.on(CConfigDlg::TemplateId, [script](DialogBase& d) { script(static_cast<CConfigDlg&>(d)); });
        chip.EditOptions();
        EXPECT_TRUE(hooks.unexpected().empty());
    }

    static QString wordsText(CConfigDlg& d) { return d.itemAs<QPlainTextEdit>(CConfigDlg::WordsId)->toPlainText(); }

    static void clickRow(ListBox* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    FakeChipHost host;
    ModalHooks hooks;
};

TEST_F(HtDialog, ZK402ItemsEditTheStagedWords)
{
    auto chip = buildHt(ChipClassId::Chip_ZK402, host);
    optionOf(*chip)[6] = 0xE5;
    edit(*chip, [&](CConfigDlg& d) {
        ListBox* items = d.list(CConfigDlg::ItemListId);
        EXPECT_EQ(d.itemText(CConfigDlg::TitleId), "ZKHT Option");
        ASSERT_EQ(items->getCount(), 34);
        EXPECT_TRUE(wordsText(d).startsWith("00H: 0000 0000 0000 00E5 "));

        // "Pull-high PB1-5": boxes 1377..1381, under the numbers 5..1, are bits 4..0 (PB5..PB1).
        clickRow(items, 2);
        EXPECT_EQ(d.itemText(CConfigDlg::ItemCaptionId), "Pull-high PB1-5");
        for (int id = 1375; id <= 1382; ++id)
            EXPECT_EQ(d.isItemShown(id), id >= 1377 && id <= 1381) << id;
        for (int id = 1383; id <= 1390; ++id)
            EXPECT_EQ(d.isItemShown(id), id >= 1385 && id <= 1389) << id;
        EXPECT_FALSE(d.isDlgButtonChecked(1377)); // bit 4
        EXPECT_TRUE(d.isDlgButtonChecked(1379));  // bit 2
        EXPECT_TRUE(d.isDlgButtonChecked(1381));  // bit 0
        d.button(1377)->click();
        EXPECT_TRUE(wordsText(d).startsWith("00H: 0000 0000 0000 00F5 "));

        // "I/O or RESB Function": the value list on bit 6.
        clickRow(items, 3);
        EXPECT_FALSE(d.isItemShown(1377));
        ListBox* values = d.list(CConfigDlg::ValueListId);
        ASSERT_TRUE(d.isItemShown(CConfigDlg::ValueListId));
        EXPECT_EQ(values->getCount(), 2);
        EXPECT_EQ(values->getCurSel(), 1);
        clickRow(values, 0);
        EXPECT_TRUE(wordsText(d).startsWith("00H: 0000 0000 0000 00B5 "));
        d.button(IDOK)->click();
    });
    EXPECT_EQ(optionOf(*chip)[6], 0xB5);
    EXPECT_FALSE(host.field(IChipHost::Field::Rom).value_or("").empty());
}

TEST_F(HtDialog, CancelLeavesTheChip)
{
    auto chip = buildHt(ChipClassId::Chip_ZK403, host);
    edit(*chip, [&](CConfigDlg& d) {
        clickRow(d.list(CConfigDlg::ItemListId), 7); // "WDT"
        clickRow(d.list(CConfigDlg::ValueListId), 1);
        EXPECT_TRUE(wordsText(d).startsWith("00H: 0000 0000 0080 "));
        d.button(IDCANCEL)->click();
    });
    EXPECT_EQ(optionOf(*chip)[4], 0x00);
    EXPECT_TRUE(host.fields.empty());
}

} // namespace
} // namespace tarvix::test
