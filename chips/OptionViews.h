#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "chips/OptionTable.h"
#include "chips/OptionWords.h"

namespace tarvix {

// What a chip's option callbacks see of the option-list dialog.
class IOptionListView {
public:
    virtual ~IOptionListView() = default;
    // The field row the drop-down list belongs to; none before the first click.
    virtual std::optional<int> currentRow() const = 0;
    // The drop-down list's selection, as an index into that field's choices; none when empty.
    virtual std::optional<int> selectedChoice() const = 0;
    // The words being edited; they reach the chip only when the dialog ends with OK.
    virtual OptionWords& workingWords() = 0;
    // Replaces the option-word text (see optionListWordsText).
    virtual void showOptionWords(std::string_view text) = 0;
};

// What a chip's option callbacks see of the option-bit dialog. Bits are numbered 0..7.
class IOptionBitView {
public:
    virtual ~IOptionBitView() = default;
    virtual void addItem(std::string_view text) = 0;
    // The selected item; none while the dialog opens and nothing is selected.
    virtual std::optional<int> selectedItem() const = 0;
    // Shows the item caption and the value list, filled with values.
    virtual void showItemCaption(std::string_view text) = 0;
    virtual void setValues(std::span<const std::string_view> values) = 0;
    virtual void selectValue(int index) = 0;
    virtual std::optional<int> selectedValue() const = 0;
    // Shows the check boxes (and bit numbers) of the bits set in mask.
    virtual void showBits(std::uint8_t mask) = 0;
    virtual bool bit(int index) const = 0;
    virtual void setBit(int index, bool on) = 0;
    // Replaces the option-word text (see optionBitWordsText).
    virtual void showOptionWords(std::string_view text) = 0;
};

// The table rule of a value change in the option-list dialog: encodes the drop-down's choice
// for the current row into the working words. False, with nothing changed, when no row or no
// choice is selected or either lies outside the table.
bool applyListSelection(IOptionListView& view, std::span<const OptionField> fields);

} // namespace tarvix
