#pragma once
// Small chips that drive the option dialogs the way the family classes do.
#include "chips/BaseChip.h"
#include "chips/OptionViews.h"
#include "support/FakeChipHost.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace tarvix::test {

inline TypeRow optionRow(const std::string& model, const std::string& width, const std::string& optionWords)
{
    TypeRow row;
    row.columns = {model, model, "51", "1", width, "64", optionWords, "0", "1", "0", "0"};
    return row;
}

// Edits its option words through the option-list dialog with a table, as the table models do.
class TableChip : public BaseChip {
public:
    explicit TableChip(const ChipInit& init) : BaseChip(init, 0, 0) {}
    int LoadImageFile(const std::filesystem::path&) override { return 0; }
    void EditOptions() override {}

    void InitOptionDialog(IOptionListView& dialog) override
    {
        (void)dialog;
        calls.push_back("init");
    }
    void OnOptionChanged(IOptionListView& dialog, int kind) override
    {
        calls.push_back("changed " + std::to_string(kind));
        if (kind != 0)
            return;
        applyListSelection(dialog, std::span(GetOptionFields(), static_cast<std::size_t>(GetOptionFieldCount())));
        const OptionWords& words = dialog.workingWords();
        dialog.showOptionWords(optionListWordsText(words.bytes(), words.count(), words.wide()));
    }
    using BaseChip::InitOptionDialog;
    using BaseChip::OnOptionChanged;

    std::vector<std::string> calls;
};

// Edits two option bytes item by item through the option-bit dialog: item 0 is a value list
// over bit 0 of byte 0, item 1 the bits 2 and 3 of byte 1. Keeps staged bytes as the HT
// models do and stores them only on OK.
class BitChip : public BaseChip {
public:
    explicit BitChip(const ChipInit& init) : BaseChip(init, 0, 0) {}
    int LoadImageFile(const std::filesystem::path&) override { return 0; }
    void EditOptions() override
    {
        if (host().dialogs().runOptionBits(*this))
            std::copy(stage.begin(), stage.end(), GetOptionBuffer().begin());
    }

    void InitOptionDialog(IOptionBitView& dialog) override
    {
        calls.push_back("init");
        dialog.addItem("Speed");
        dialog.addItem("Pins");
    }
    void OnOptionChanged(IOptionBitView& dialog, int kind) override
    {
        const auto item = dialog.selectedItem();
        calls.push_back("changed " + std::to_string(kind) + (item ? " item " + std::to_string(*item) : " none"));
        if (kind == 1) {
            if (!item)
                std::copy_n(GetOptionBuffer().begin(), stage.size(), stage.begin());
            else if (*item == 0) {
                static constexpr std::string_view values[] = {"Slow", "Fast"};
                dialog.showItemCaption("Speed");
                dialog.setValues(values);
                dialog.selectValue(stage[0] & 1);
            } else {
                dialog.showBits(0x0C);
                dialog.setBit(2, stage[1] & 0x04);
                dialog.setBit(3, stage[1] & 0x08);
            }
            return;
        }
        if (item == 0) {
            if (const auto value = dialog.selectedValue())
                stage[0] = static_cast<std::uint8_t>((stage[0] & ~1) | *value);
        } else if (item == 1) {
            stage[1] = static_cast<std::uint8_t>((stage[1] & ~0x0C) | (dialog.bit(2) ? 0x04 : 0)
                                                 | (dialog.bit(3) ? 0x08 : 0));
        }
        dialog.showOptionWords(optionBitWordsText(stage, 2, false));
    }
    using BaseChip::InitOptionDialog;
    using BaseChip::OnOptionChanged;

    std::array<std::uint8_t, 2> stage{};
    std::vector<std::string> calls;
};

} // namespace tarvix::test
