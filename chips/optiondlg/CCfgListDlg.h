#pragma once

#include "chips/OptionViews.h"
#include "platform/ui/DialogBase.h"

#include <optional>
#include <span>

namespace tarvix {

class BaseChip;

// The option-list dialog (231 "选项配置"): one row per field of the chip's option table with the
// text of its current value; a click on a row puts a drop-down list of the field's choices over
// the row's value cell. Every choice the user makes goes to the chip's OnOptionChanged, which
// encodes it into the working words; they reach the caller only through OK.
class CCfgListDlg final : public DialogBase, public IOptionListView {
    Q_OBJECT
public:
    static constexpr int TemplateId = 231;
    static constexpr int TitleId = 1083;
    static constexpr int WordsId = 1395;
    static constexpr int ListId = 1500;
    static constexpr int DropDownId = 1501;

    // words: the option words to edit, already taken from where the chip keeps them.
    CCfgListDlg(BaseChip& chip, OptionWords words);

    // Runs the dialog modally without an owner; on OK the working words replace words.
    static bool run(BaseChip& chip, OptionWords& words);

    std::optional<int> currentRow() const override;
    std::optional<int> selectedChoice() const override;
    OptionWords& workingWords() override { return words_; }
    void showOptionWords(std::string_view text) override;

    void onInitDialog() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Places the list below the words box, which grew by wordsGrowth pixels.
    void placeList(int wordsGrowth);
    void onListClick(int row);
    void onDropDownChange();
    // Writes the drop-down's text into its row and empties it.
    void dismissDropDown(bool hide);
    void placeDropDown();

    static const MessageMapEntry MessageMap[];

    BaseChip& chip_;
    std::span<const OptionField> fields_;
    OptionWords words_;
    bool dropDownShown_ = false;
    std::optional<int> dropDownRow_;
};

} // namespace tarvix
