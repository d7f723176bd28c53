// The option-list dialog driven by id: rows decoded from the
// working words, the drop-down over a value cell, encoding through the chip, OK and Cancel, the
// list growing for long tables, and the words box for words in more lines.
#include "chips/optiondlg/CCfgListDlg.h"
#include "OptionTestChips.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/ModalHooks.h"
#include "platform/ui/ReportList.h"
#include "support/CutCaptions.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tarvix::test {
namespace {

constexpr OptionChoice BorChoices[] = {{"4.2V", 0}, {"3.7V", 1}, {"2.5V", 2}, {"2.1V", 3}};
constexpr OptionChoice OnOff[] = {{"Disable", 0}, {"Enable", 1}};
constexpr OptionChoice OscChoices[] = {{"IRC", 0}, {"XT", 1}, {"HXT", 2}, {"ERC", 3}};

// Option bytes of an 8-bit chip; the last field lies past the three words the chip has.
constexpr OptionField ByteFields[] = {
    {"BOR voltage", 1, 0, 0x30, BorChoices},
    {"Watchdog", 1, 1, 0x01, OnOff},
    {"Reset pin", 1, 2, 0x80, OnOff},
    {"Orphan", 1, 5, 0x0F, OnOff},
};
static_assert(optionFieldsValid(ByteFields));

// 16-bit option words.
constexpr OptionField WordFields[] = {
    {"OSC", 1, 0, 0x3000, OscChoices},
    {"Protect", 1, 1, 0x0001, OnOff},
};
static_assert(optionFieldsValid(WordFields));

constexpr OptionField TwentyFields[] = {
    {"F0", 1, 0, 0x01, OnOff},  {"F1", 1, 0, 0x02, OnOff},  {"F2", 1, 0, 0x04, OnOff},  {"F3", 1, 0, 0x08, OnOff},
    {"F4", 1, 0, 0x10, OnOff},  {"F5", 1, 0, 0x20, OnOff},  {"F6", 1, 0, 0x40, OnOff},  {"F7", 1, 0, 0x80, OnOff},
    {"F8", 1, 1, 0x01, OnOff},  {"F9", 1, 1, 0x02, OnOff},  {"F10", 1, 1, 0x04, OnOff}, {"F11", 1, 1, 0x08, OnOff},
    {"F12", 1, 1, 0x10, OnOff}, {"F13", 1, 1, 0x20, OnOff}, {"F14", 1, 1, 0x40, OnOff}, {"F15", 1, 1, 0x80, OnOff},
    {"F16", 1, 2, 0x01, OnOff}, {"F17", 1, 2, 0x02, OnOff}, {"F18", 1, 2, 0x04, OnOff}, {"F19", 1, 2, 0x08, OnOff},
};
static_assert(optionFieldsValid(TwentyFields));

class OptionListDialogTest : public ::testing::Test {
protected:
    void SetUp() override { DialogBase::setBaseUnitsForTest(6, 12); }
    void TearDown() override { DialogBase::setBaseUnitsForTest(0, 0); }

    std::unique_ptr<TableChip> makeChip(const std::string& model, const std::string& width,
                                        std::span<const OptionField> fields)
    {
        auto chip = BaseChip::create<TableChip>(optionRow(model, width, "3"), host);
        auto* tableChip = static_cast<TableChip*>(chip.release());
        tableChip->SetOptionFields(fields.data());
        tableChip->SetOptionFieldCount(static_cast<int>(fields.size()));
        return std::unique_ptr<TableChip>(tableChip);
    }

    // Runs the dialog on words with script, which ends it.
    bool run(TableChip& chip, OptionWords& words, std::function<void(CCfgListDlg&)> script)
    {
        hooks.on(CCfgListDlg::TemplateId, [script](DialogBase& d) { script(static_cast<CCfgListDlg&>(d)); });
        const bool confirmed = CCfgListDlg::run(chip, words);
        EXPECT_TRUE(hooks.unexpected().empty());
        return confirmed;
    }

    static QString wordsText(CCfgListDlg& d)
    {
        return d.itemAs<QPlainTextEdit>(CCfgListDlg::WordsId)->toPlainText();
    }
    static QString cell(CCfgListDlg& d, int row) { return d.report(CCfgListDlg::ListId)->itemText(row, 1); }

    static void clickCell(CCfgListDlg& d, int row)
    {
        ReportList* list = d.report(CCfgListDlg::ListId);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 1)).center());
    }
    static void clickBelowRows(CCfgListDlg& d)
    {
        ReportList* list = d.report(CCfgListDlg::ListId);
        const QRect last = list->visualItemRect(list->item(list->rowCount() - 1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 6));
    }

    FakeChipHost host;
    ModalHooks hooks;
};

TEST_F(OptionListDialogTest, OpensWithTheTitleTheWordsAndOneDecodedRowPerField)
{
    auto chip = makeChip("M8", "8", ByteFields);
    const std::uint8_t source[] = {0xA5, 0x01, 0x7F};
    OptionWords words(source, 0, 3, 8);
    int rowsAtInit = -1;
    const bool confirmed = run(*chip, words, [&](CCfgListDlg& d) {
        EXPECT_EQ(d.windowTitle(), "选项配置");
        EXPECT_EQ(d.itemText(CCfgListDlg::TitleId), "M8\r\nOption");
        EXPECT_EQ(wordsText(d), "00H: A5 01 7F");
        EXPECT_TRUE(d.itemAs<QPlainTextEdit>(CCfgListDlg::WordsId)->isReadOnly());

        ReportList* list = d.report(CCfgListDlg::ListId);
        EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "配置名称");
        EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "配置选项");
        EXPECT_EQ(list->columnWidth(1), 2 * list->columnWidth(0));
        EXPECT_EQ(list->columnWidth(0), list->clientWidth() / 3);
        // The columns fit inside the frame: no needless horizontal scroll bar.
        EXPECT_LE(list->columnWidth(0) + list->columnWidth(1), list->viewport()->width());
        ASSERT_EQ(list->rowCount(), 4);
        const char* expected[][2] = {
            {"BOR voltage", "2.5V"}, // 0xA5 & 0x30 = 0x20 -> 2
            {"Watchdog", "Enable"},
            {"Reset pin", "Disable"},
            {"Orphan", ""}, // its word is not among the three
        };
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(list->itemText(r, 0), expected[r][0]);
            EXPECT_EQ(list->itemText(r, 1), expected[r][1]);
        }
        EXPECT_FALSE(d.isItemShown(CCfgListDlg::DropDownId));
        EXPECT_EQ(d.currentRow(), std::nullopt);
        rowsAtInit = chip->calls.size() == 1 ? list->rowCount() : -1;
        d.button(IDCANCEL)->click();
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(chip->calls, std::vector<std::string>{"init"});
    EXPECT_EQ(rowsAtInit, 4);
}

TEST_F(OptionListDialogTest, AChoiceIsEncodedByTheChipAndOKHandsBackTheWorkingWords)
{
    auto chip = makeChip("M8", "8", ByteFields);
    const std::uint8_t source[] = {0xA5, 0x01, 0x7F};
    OptionWords words(source, 0, 3, 8);
    const bool confirmed = run(*chip, words, [&](CCfgListDlg& d) {
        clickCell(d, 0);
        ComboBox* dropDown = d.combo(CCfgListDlg::DropDownId);
        ASSERT_TRUE(d.isItemShown(CCfgListDlg::DropDownId));
        EXPECT_EQ(d.currentRow(), 0);
        ASSERT_EQ(dropDown->getCount(), 4);
        EXPECT_EQ(dropDown->getLBText(3), "2.1V");
        EXPECT_EQ(dropDown->getCurSel(), 2); // the cell's text
        ReportList* list = d.report(CCfgListDlg::ListId);
        const QRect cellRect = list->visualItemRect(list->item(0, 1));
        EXPECT_EQ(dropDown->geometry().topLeft(), list->viewport()->mapTo(d.clientArea(), cellRect.topLeft()));

        dropDown->userSelect(1); // "3.7V": 0xA5 -> 0x95
        EXPECT_EQ(d.workingWords().word(0), 0x95);
        EXPECT_EQ(wordsText(d), "00H: 95 01 7F");
        EXPECT_EQ(cell(d, 0), "2.5V"); // the cell follows when the drop-down is dismissed

        clickBelowRows(d);
        EXPECT_EQ(cell(d, 0), "3.7V");
        EXPECT_FALSE(d.isItemShown(CCfgListDlg::DropDownId));
        EXPECT_EQ(dropDown->getCount(), 0);
        d.button(IDOK)->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(std::vector<std::uint8_t>(words.bytes().begin(), words.bytes().end()),
              (std::vector<std::uint8_t>{0x95, 0x01, 0x7F}));
    EXPECT_EQ(chip->calls, (std::vector<std::string>{"init", "changed 0"}));
}

TEST_F(OptionListDialogTest, CancelLeavesTheCallersWordsAlone)
{
    auto chip = makeChip("M8", "8", ByteFields);
    const std::uint8_t source[] = {0xA5, 0x01, 0x7F};
    OptionWords words(source, 0, 3, 8);
    const bool confirmed = run(*chip, words, [&](CCfgListDlg& d) {
        clickCell(d, 1);
        d.combo(CCfgListDlg::DropDownId)->userSelect(0);
        EXPECT_EQ(d.workingWords().word(1), 0x00);
        d.button(IDCANCEL)->click();
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(words.word(1), 0x01);
}

TEST_F(OptionListDialogTest, MovingBetweenRowsWritesBackTheTextAndSkipsWordsTheChipLacks)
{
    auto chip = makeChip("M8", "8", ByteFields);
    const std::uint8_t source[] = {0xA5, 0x01, 0x7F};
    OptionWords words(source, 0, 3, 8);
    run(*chip, words, [&](CCfgListDlg& d) {
        ComboBox* dropDown = d.combo(CCfgListDlg::DropDownId);
        clickCell(d, 1);
        dropDown->userSelect(0); // Watchdog: Disable
        clickCell(d, 1);         // the same row: nothing happens
        EXPECT_EQ(dropDown->getCurSel(), 0);
        EXPECT_EQ(cell(d, 1), "Enable");

        clickCell(d, 2); // another row: the first row's text is written, the list refilled
        EXPECT_EQ(cell(d, 1), "Disable");
        EXPECT_EQ(d.currentRow(), 2);
        EXPECT_TRUE(d.isItemShown(CCfgListDlg::DropDownId));
        EXPECT_EQ(dropDown->getCurSel(), 0); // "Disable" for 0x7F & 0x80

        // The orphan field's word is not there: an empty cell preselects the first choice and
        // a choice changes nothing.
        clickCell(d, 3);
        EXPECT_EQ(dropDown->getCurSel(), 0);
        dropDown->userSelect(1);
        EXPECT_EQ(std::vector<std::uint8_t>(d.workingWords().bytes().begin(), d.workingWords().bytes().end()),
                  (std::vector<std::uint8_t>{0xA5, 0x00, 0x7F}));
        d.button(IDOK)->click();
    });
    EXPECT_EQ(words.word(1), 0x00);
}

TEST_F(OptionListDialogTest, SixteenBitWordsDecodeAndEncodeLittleEndian)
{
    auto chip = makeChip("M14", "14", WordFields);
    const std::uint8_t source[] = {0xF4, 0x3F, 0x01, 0x00, 0xFF, 0x3F};
    OptionWords words(source, 0, 3, 14);
    run(*chip, words, [&](CCfgListDlg& d) {
        EXPECT_EQ(d.itemText(CCfgListDlg::TitleId), "M14\r\nOption");
        EXPECT_EQ(wordsText(d), "00H: 3FF4 0001 3FFF ");
        EXPECT_EQ(cell(d, 0), "ERC"); // 0x3FF4 & 0x3000 -> 3
        EXPECT_EQ(cell(d, 1), "Enable");
        clickCell(d, 0);
        d.combo(CCfgListDlg::DropDownId)->userSelect(1); // XT
        EXPECT_EQ(wordsText(d), "00H: 1FF4 0001 3FFF ");
        d.button(IDOK)->click();
    });
    EXPECT_EQ(words.word(0), 0x1FF4);
    EXPECT_EQ(words.bytes()[0], 0xF4);
    EXPECT_EQ(words.bytes()[1], 0x1F);
}

TEST_F(OptionListDialogTest, ALongTableGrowsTheListTheDialogAndMovesTheButtons)
{
    const struct {
        std::span<const OptionField> fields;
        bool grows;
    } cases[] = {{TwentyFields, true}, {std::span(ByteFields).first(2), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.size());
        auto chip = makeChip("M8", "8", c.fields);
        const std::uint8_t source[] = {0, 0, 0};
        OptionWords words(source, 0, 3, 8);
        run(*chip, words, [&](CCfgListDlg& d) {
            ReportList* list = d.report(CCfgListDlg::ListId);
            const int rowHeight = list->verticalHeader()->defaultSectionSize();
            // 320 x 217 units at 6 x 12 pixels per 4 x 8 units.
            const QSize templateClient(480, 326);
            const int templateListHeight = 326 - 65 - 50;
            const int grow = c.grows ? rowHeight * (static_cast<int>(c.fields.size()) + 2) - templateListHeight : 0;
            // The words box is as high as its line needs in the machine's font, 16 units at least;
            // what lies below it moves down as far.
            const int words = d.itemRectPx(CCfgListDlg::WordsId).height() - 24;
            EXPECT_GE(words, 0);
            EXPECT_EQ(list->geometry(), QRect(10, 65 + words, 480 - 20, templateListHeight + grow));
            EXPECT_EQ(d.clientArea()->size(), templateClient + QSize(0, words + grow));
            EXPECT_EQ(d.itemRectPx(IDOK).top(), 291 + words + grow); // 194 units
            EXPECT_EQ(d.itemRectPx(IDCANCEL).top(), 291 + words + grow);
            EXPECT_EQ(list->rowCount(), static_cast<int>(c.fields.size()));
            d.button(IDCANCEL)->click();
        });
    }
}

TEST_F(OptionListDialogTest, WordsInMoreLinesGrowTheirBoxAndMoveTheListAndButtonsDownAsFar)
{
    std::array<std::uint8_t, 64> source{};
    const struct {
        int count;
        int width;
        int lines;
    } cases[] = {{3, 8, 1}, {17, 8, 2}, {40, 8, 3}, {20, 16, 3}, {32, 16, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " words of " << c.width << " bits");
        auto chip = makeChip("M", std::to_string(c.width), ByteFields);
        OptionWords words(source, 0, c.count, c.width);
        run(*chip, words, [&](CCfgListDlg& d) {
            auto* box = d.itemAs<QPlainTextEdit>(CCfgListDlg::WordsId);
            EXPECT_EQ(box->blockCount(), c.lines);
            EXPECT_EQ(CutContents(d).join(u'\n').toStdString(), "");
            EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
            // No higher than its lines need, measured apart from the dialog.
            const QRect rect = d.itemRectPx(CCfgListDlg::WordsId);
            const int frame = box->height() - box->maximumViewportSize().height();
            EXPECT_EQ(rect.height(), std::max(24, detail::linesNeed(*box).height() + frame));
            // Template: the box ends at 23 units, the list starts 65 pixels down, the buttons at
            // 194 units, the client is 217 units high.
            const int grow = rect.bottom() + 1 - 35;
            EXPECT_EQ(d.report(CCfgListDlg::ListId)->geometry().top(), 65 + grow);
            EXPECT_EQ(d.report(CCfgListDlg::ListId)->geometry().bottom() + 1, 326 - 50 + grow);
            EXPECT_EQ(d.itemRectPx(IDOK).top(), 291 + grow);
            EXPECT_EQ(d.itemRectPx(IDCANCEL).top(), 291 + grow);
            EXPECT_EQ(d.clientArea()->height(), 326 + grow);
            d.button(IDCANCEL)->click();
        });
    }
}

} // namespace
} // namespace tarvix::test
