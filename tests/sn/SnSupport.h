#pragma once

#include "chips/families/sn/SnChip.h"
#include "support/ChipAreas.h"
#include "support/FakeChipHost.h"
#include "support/RegisteredChips.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tarvix::test {

struct SnModelRow {
    ChipClassId id;
    int type;
    const char* model;
};

inline constexpr SnModelRow SnModels[] = {
    {ChipClassId::Chip_SN2501B, 1, "SN2501B"}, {ChipClassId::Chip_SN2711B, 2, "SN2711B"},
    {ChipClassId::Chip_SN2602C, 3, "SN2602C"}, {ChipClassId::Chip_SN2722, 4, "SN2722"},
    {ChipClassId::Chip_SN2614, 5, "SN2614"},   {ChipClassId::Chip_SN2712, 11, "SN2712"},
    {ChipClassId::Chip_ZK701, 12, "ZK701"},    {ChipClassId::Chip_ZK702, 13, "ZK702"},
    {ChipClassId::Chip_ZK704, 14, "ZK704"},    {ChipClassId::Chip_ZK703, 15, "ZK703"},
    {ChipClassId::Chip_ZK705, 16, "ZK705"},
};

inline const SnModelRow& snModel(ChipClassId id)
{
    for (const SnModelRow& row : SnModels)
        if (row.id == id) return row;
    return SnModels[0];
}

// Builds an SN model of 16-bit words, as the chip factory does.
inline std::unique_ptr<BaseChip> buildSn(ChipClassId id, IChipHost& host, int romWords = 1024, int optionWords = 0)
{
    const SnModelRow& m = snModel(id);
    return buildRegistered(RegisterSnChips, id, typeRow(10, m.type, 16, romWords, optionWords, 0, m.model), host);
}

// The last 8 program bytes.
inline std::vector<std::uint8_t> tailOf(BaseChip& chip)
{
    const auto program = programOf(chip);
    return {program.end() - 8, program.end()};
}

} // namespace tarvix::test
