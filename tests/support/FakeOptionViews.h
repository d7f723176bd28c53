#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chips/OptionViews.h"

namespace tarvix::test {

// Option-list dialog without a window: a test sets the row and choice, the chip edits words.
class FakeOptionListView final : public IOptionListView {
public:
    explicit FakeOptionListView(OptionWords words) : words_(std::move(words)) {}

    std::optional<int> row;
    std::optional<int> choice;
    std::string wordsText;

    std::optional<int> currentRow() const override { return row; }
    std::optional<int> selectedChoice() const override { return choice; }
    OptionWords& workingWords() override { return words_; }
    void showOptionWords(std::string_view text) override { wordsText = text; }

private:
    OptionWords words_;
};

// Option-bit dialog without a window: records what the chip shows and answers its reads.
class FakeOptionBitView final : public IOptionBitView {
public:
    std::vector<std::string> items;
    std::optional<int> item;
    std::string caption;
    std::vector<std::string> values;
    std::optional<int> value;
    std::uint8_t shownBits = 0;
    bool bits[8] = {};
    std::string wordsText;

    // What the dialog does on an item change before it calls the chip.
    void selectItem(std::optional<int> index)
    {
        item = index;
        shownBits = 0;
        values.clear();
        value.reset();
        caption.clear();
    }

    void addItem(std::string_view text) override { items.emplace_back(text); }
    std::optional<int> selectedItem() const override { return item; }
    void showItemCaption(std::string_view text) override { caption = text; }
    void setValues(std::span<const std::string_view> list) override { values.assign(list.begin(), list.end()); }
    void selectValue(int index) override { value = index; }
    std::optional<int> selectedValue() const override { return value; }
    void showBits(std::uint8_t mask) override { shownBits = mask; }
    bool bit(int index) const override { return index >= 0 && index < 8 && bits[index]; }
    void setBit(int index, bool on) override
    {
        if (index >= 0 && index < 8) bits[index] = on;
    }
    void showOptionWords(std::string_view text) override { wordsText = text; }
};

} // namespace tarvix::test
