// The option-bit dialog driven by id: the call order into the chip, item changes that hide the
// previous item's controls, value and bit changes that reach the chip's staged words, OK and
// Cancel.
#include "chips/optiondlg/CConfigDlg.h"
#include "OptionTestChips.h"

#include "platform/ui/ListBox.h"
#include "platform/ui/ModalHooks.h"
#include "support/CutCaptions.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvix::test {
namespace {

class OptionBitDialogTest : public ::testing::Test {
protected:
    OptionBitDialogTest()
    {
        chip = BaseChip::create<BitChip>(optionRow("H8", "8", "2"), host);
        bitChip = static_cast<BitChip*>(chip.get());
        bitChip->GetOptionBuffer()[0] = 0xA5;
        bitChip->GetOptionBuffer()[1] = 0x3C;
    }
    void SetUp() override { DialogBase::setBaseUnitsForTest(6, 12); }
    void TearDown() override { DialogBase::setBaseUnitsForTest(0, 0); }

    // Runs the chip's option editing with script, which ends the dialog.
    void edit(std::function<void(CConfigDlg&)> script)
    {
        host.chipDialogs.optionBits = [](BaseChip& c) { return CConfigDlg::run(c); };
        hooks.on(CConfigDlg::TemplateId, [script](DialogBase& d) { script(static_cast<CConfigDlg&>(d)); });
        chip->EditOptions();
        EXPECT_TRUE(hooks.unexpected().empty());
    }

    static QString wordsText(CConfigDlg& d) { return d.itemAs<QPlainTextEdit>(CConfigDlg::WordsId)->toPlainText(); }

    static void clickRow(ListBox* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    static bool anyBitShown(CConfigDlg& d)
    {
        for (int bit = 0; bit < 8; ++bit)
            if (d.isItemShown(CConfigDlg::BitBoxId(bit)) || d.isItemShown(CConfigDlg::BitNumberId(bit)))
                return true;
        return false;
    }

    std::array<std::uint8_t, 2> options() const
    {
        return {bitChip->GetOptionBuffer()[0], bitChip->GetOptionBuffer()[1]};
    }

    FakeChipHost host;
    ModalHooks hooks;
    std::unique_ptr<BaseChip> chip;
    BitChip* bitChip = nullptr;
};

TEST_F(OptionBitDialogTest, OpensWithTheChipsItemsAndItsCurrentWords)
{
    edit([&](CConfigDlg& d) {
        EXPECT_EQ(d.windowTitle(), "选项配置");
        EXPECT_EQ(d.itemText(CConfigDlg::TitleId), "H8 Option");
        EXPECT_EQ(wordsText(d), "00H: A5 3C ");
        EXPECT_EQ(d.list(CConfigDlg::ItemListId)->getCount(), 2);
        EXPECT_EQ(d.list(CConfigDlg::ItemListId)->getText(1), "Pins");
        EXPECT_EQ(d.selectedItem(), std::nullopt);
        EXPECT_FALSE(d.isItemShown(CConfigDlg::ValueListId));
        EXPECT_FALSE(d.isItemShown(CConfigDlg::ItemCaptionId));
        EXPECT_FALSE(anyBitShown(d));
        // Bit numbers read 7 to 0 from left to right above their boxes.
        EXPECT_EQ(d.itemText(CConfigDlg::BitNumberId(7)), "7");
        EXPECT_EQ(d.itemText(CConfigDlg::BitNumberId(0)), "0");
        EXPECT_LT(d.itemRectPx(CConfigDlg::BitBoxId(7)).left(), d.itemRectPx(CConfigDlg::BitBoxId(0)).left());
        d.button(IDCANCEL)->click();
    });
    EXPECT_EQ(bitChip->calls, (std::vector<std::string>{"init", "changed 1 none"}));
}

TEST_F(OptionBitDialogTest, ItemsShowTheirControlsAndChangesReachTheStagedWords)
{
    edit([&](CConfigDlg& d) {
        ListBox* items = d.list(CConfigDlg::ItemListId);
        ListBox* values = d.list(CConfigDlg::ValueListId);

        clickRow(items, 0);
        EXPECT_TRUE(d.isItemShown(CConfigDlg::ItemCaptionId));
        EXPECT_EQ(d.itemText(CConfigDlg::ItemCaptionId), "Speed");
        ASSERT_TRUE(d.isItemShown(CConfigDlg::ValueListId));
        ASSERT_EQ(values->getCount(), 2);
        EXPECT_EQ(values->getCurSel(), 1); // 0xA5 has bit 0 set
        EXPECT_EQ(bitChip->calls.back(), "changed 1 item 0");

        clickRow(values, 0);
        EXPECT_EQ(bitChip->calls.back(), "changed 0 item 0");
        EXPECT_EQ(wordsText(d), "00H: A4 3C ");

        // The next item hides the value list before the chip shows its bits.
        clickRow(items, 1);
        EXPECT_FALSE(d.isItemShown(CConfigDlg::ValueListId));
        EXPECT_EQ(values->getCount(), 0);
        for (int bit = 0; bit < 8; ++bit) {
            const bool shown = bit == 2 || bit == 3;
            EXPECT_EQ(d.isItemShown(CConfigDlg::BitBoxId(bit)), shown) << bit;
            EXPECT_EQ(d.isItemShown(CConfigDlg::BitNumberId(bit)), shown) << bit;
        }
        EXPECT_TRUE(d.bit(2));  // 0x3C
        EXPECT_TRUE(d.bit(3));

        d.button(CConfigDlg::BitBoxId(3))->click();
        EXPECT_EQ(bitChip->calls.back(), "changed 0 item 1");
        EXPECT_EQ(wordsText(d), "00H: A4 34 ");

        // The first item again: the bits go before the value list comes back.
        clickRow(items, 0);
        EXPECT_FALSE(anyBitShown(d));
        EXPECT_TRUE(d.isItemShown(CConfigDlg::ValueListId));
        d.button(IDOK)->click();
    });
    EXPECT_EQ(options(), (std::array<std::uint8_t, 2>{0xA4, 0x34}));
}

TEST_F(OptionBitDialogTest, SelectingTheSameItemAgainRepeatsHideAndShow)
{
    edit([&](CConfigDlg& d) {
        ListBox* items = d.list(CConfigDlg::ItemListId);
        clickRow(items, 1);
        d.checkDlgButton(CConfigDlg::BitBoxId(2), 0); // shown state the chip must restore
        const auto before = bitChip->calls.size();
        clickRow(items, 1);
        EXPECT_EQ(bitChip->calls.size(), before + 1);
        EXPECT_EQ(bitChip->calls.back(), "changed 1 item 1");
        EXPECT_TRUE(d.bit(2));
        d.button(IDCANCEL)->click();
    });
}

TEST_F(OptionBitDialogTest, CancelDiscardsTheChanges)
{
    edit([&](CConfigDlg& d) {
        clickRow(d.list(CConfigDlg::ItemListId), 1);
        d.button(CConfigDlg::BitBoxId(2))->click();
        EXPECT_EQ(wordsText(d), "00H: A5 38 ");
        d.button(IDCANCEL)->click();
    });
    EXPECT_EQ(options(), (std::array<std::uint8_t, 2>{0xA5, 0x3C}));
}

// Words in more lines than the box first shows: it grows as far as they need, what lies below
// moves down as far, the item list beside it grows with the dialog. With the machine's font and
// words of wide digits, so that a scroll bar the box took while hidden would cover a line.
TEST_F(OptionBitDialogTest, WordsInMoreLinesGrowTheirBoxAndMoveWhatLiesBelow)
{
    DialogBase::setBaseUnitsForTest(0, 0);
    const struct {
        const char* width;
        const char* words;
        int lines;
    } cases[] = {{"8", "2", 1}, {"16", "9", 2}, {"16", "20", 3}, {"16", "32", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.words << " words of " << c.width << " bits");
        chip = BaseChip::create<BitChip>(optionRow("H", c.width, c.words), host);
        std::ranges::fill(chip->GetOptionBuffer(), 0xDD);
        edit([&](CConfigDlg& d) {
            auto* box = d.itemAs<QPlainTextEdit>(CConfigDlg::WordsId);
            EXPECT_EQ(box->blockCount(), c.lines);
            EXPECT_EQ(CutContents(d).join(u'\n').toStdString(), "");
            EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
            EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
            // No higher than its lines need, measured apart from the dialog; the template's rows
            // below it as far down.
            const QRect rect = d.itemRectPx(CConfigDlg::WordsId);
            const int frame = box->height() - box->maximumViewportSize().height();
            const QRect design = d.duToPx({147, 19, 190, 21});
            EXPECT_EQ(rect.height(), std::max(design.height(), detail::linesNeed(*box).height() + frame));
            const int grow = rect.height() - design.height();
            const auto top = [&](int y) { return d.duToPx({0, y, 0, 0}).top() + grow; };
            EXPECT_EQ(d.itemRectPx(CConfigDlg::ItemCaptionId).top(), top(46));
            EXPECT_EQ(d.itemRectPx(CConfigDlg::ValueListId).top(), top(58));
            for (int bit = 0; bit < 8; ++bit) {
                EXPECT_EQ(d.itemRectPx(CConfigDlg::BitNumberId(bit)).top(), top(59));
                EXPECT_EQ(d.itemRectPx(CConfigDlg::BitBoxId(bit)).top(), top(67));
            }
            EXPECT_EQ(d.itemRectPx(IDOK).top(), top(128));
            EXPECT_EQ(d.itemRectPx(IDCANCEL).top(), top(128));
            EXPECT_EQ(d.itemRectPx(CConfigDlg::ItemListId).bottom(), d.duToPx({7, 19, 132, 124}).bottom() + grow);
            EXPECT_EQ(d.clientArea()->height(), d.duToPx({0, 0, 345, 149}).height() + grow);
            d.button(IDCANCEL)->click();
        });
    }
}

} // namespace
} // namespace tarvix::test
