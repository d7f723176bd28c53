#pragma once

#include "support/FakeChipHost.h"
#include "support/FakeOptionViews.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvix::test {

// Plays the option-list dialog: picks (row, choice) pairs through the chip's callback, then
// confirms or cancels. Keeps the last option-word text and the words it was opened with.
struct OptionListScript {
    explicit OptionListScript(std::vector<std::pair<int, int>> picks_, bool confirm_ = true,
                              std::optional<std::uint16_t> preset_ = std::nullopt)
        : picks(std::move(picks_)), confirm(confirm_), preset(preset_)
    {
    }

    std::vector<std::pair<int, int>> picks;
    bool confirm;
    std::optional<std::uint16_t> preset; // every working word set to it first
    std::vector<std::uint8_t> opened;
    std::string wordsText;

    void install(FakeChipHost& host)
    {
        host.chipDialogs.optionList = [this](BaseChip& chip, OptionWords& words) {
            opened.assign(words.bytes().begin(), words.bytes().end());
            FakeOptionListView view(words);
            if (preset)
                for (int i = 0; i < words.count(); ++i)
                    view.workingWords().setWord(i, *preset);
            chip.InitOptionDialog(view);
            for (const auto& [row, choice] : picks) {
                view.row = row;
                view.choice = choice;
                chip.OnOptionChanged(view, 0);
            }
            wordsText = view.wordsText;
            if (confirm) words = view.workingWords();
            return confirm;
        };
    }
};

} // namespace tarvix::test
