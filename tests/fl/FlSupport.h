#pragma once

#include "chips/ChipClass.h"
#include "chips/families/fl/FlChip.h"
#include "support/ChipAreas.h"
#include "support/FakeChipHost.h"
#include "support/RegisteredChips.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarvix::test {

struct FlModelRow {
    ChipClassId id;
    int type;
    int width;
    int rom;
    int option;
    const char* model;
};

inline constexpr FlModelRow E53Row{ChipClassId::E53_Series, 1, 13, 1024, 5, "E53"};
inline constexpr FlModelRow U83Row{ChipClassId::U83_Series, 2, 14, 2048, 2, "U83"};
inline constexpr FlModelRow ZK302Row{ChipClassId::Chip_ZK302, 6, 13, 1024, 6, "ZK302"};
inline constexpr FlModelRow ZK301Row{ChipClassId::Chip_ZK301, 7, 13, 1024, 5, "ZK301"};

// Builds the class registered for the row's id, as the chip factory does; optionWords
// overrides the row's option size.
inline std::unique_ptr<BaseChip> buildFl(const FlModelRow& r, IChipHost& host, int optionWords = -1)
{
    return buildRegistered(RegisterFlChips, r.id,
                           typeRow(11, r.type, r.width, r.rom, optionWords < 0 ? r.option : optionWords, 0, r.model),
                           host);
}

inline std::vector<std::uint8_t> bytesOfText(std::string_view text)
{
    return {text.begin(), text.end()};
}

} // namespace tarvix::test
