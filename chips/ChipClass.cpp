#include "chips/ChipClass.h"

#include <climits>

namespace tarvix {

namespace {

// A code that matches any value.
constexpr int Any = INT_MIN;

struct DispatchRow {
    int family;
    int type;
    int third;
    ChipClassId id;
};

using enum ChipClassId;

// First matching row wins; each family ends with its row for the other type codes. A family
// without rows builds nothing.
constexpr DispatchRow Dispatch[] = {
    {10, 1, Any, Chip_SN2501B},
    {10, 2, Any, Chip_SN2711B},
    {10, 7, Any, Chip_SN2711B},
    {10, 9, Any, Chip_SN2711B},
    {10, 3, Any, Chip_SN2602C},
    {10, 4, Any, Chip_SN2722},
    {10, 6, Any, Chip_SN2722},
    {10, 5, Any, Chip_SN2614},
    {10, 8, Any, Chip_SN2614},
    {10, 11, Any, Chip_SN2712},
    {10, 12, Any, Chip_ZK701},
    {10, 13, Any, Chip_ZK702},
    {10, 14, Any, Chip_ZK704},
    {10, 15, Any, Chip_ZK703},
    {10, 16, Any, Chip_ZK705},
    {10, Any, Any, None},

    {11, 2, Any, U83_Series},
    {11, 5, Any, U83_Series},
    {11, 6, Any, Chip_ZK302},
    {11, 7, Any, Chip_ZK301},
    {11, Any, Any, E53_Series},

    {12, 3, Any, Chip_ZK401},
    {12, 4, Any, Chip_ZK402},
    {12, 11, Any, Chip_ZK404},
    {12, 13, Any, Chip_ZK406},
    {12, 14, Any, Chip_ZK408},
    {12, 15, Any, Chip_ZK407},
    {12, 16, Any, Chip_ZK403},
    {12, 17, Any, Chip_ZK403},
    {12, 18, Any, Chip_ZK403},
    {12, 19, Any, Chip_ZK405},
    {12, 20, Any, Chip_ZK405},
    {12, Any, Any, HTChip},

    {13, 1, Any, Chip_ZK601},
    {13, 2, Any, Chip_ZK602},
    {13, 3, Any, Chip_ZK603},
    {13, Any, Any, SAMChip},

    {14, Any, Any, ABOVChip},

    {15, 1, Any, CMSChip},
    {15, Any, Any, None},

    {16, 1, Any, Chip_ZK204},
    {16, 2, Any, Chip_ZK201},
    {16, 3, Any, Chip_ZK201},
    {16, 4, Any, Chip_ZK202},
    {16, 5, Any, Chip_ZK203},
    {16, Any, Any, ELANChip},

    {17, 1, Any, Chip_4910},
    {17, 2, Any, Chip_4911},
    {17, Any, Any, IRChip},

    {18, Any, Any, RLChip},

    {19, 1, Any, Chip_ZK801},
    {19, 2, Any, Chip_ZK801L},
    {19, 3, Any, Chip_ZK802},
    {19, 4, Any, Chip_ZK802L},
    {19, 5, Any, Chip_ZK803},
    {19, 6, Any, Chip_ZK803L},
    {19, 7, Any, Chip_ZK805},
    {19, 8, Any, Chip_ZK806},
    {19, 9, Any, Chip_ZK804},
    {19, 10, Any, Chip_ZK807},
    {19, 11, Any, Chip_ZK807},
    {19, 12, Any, Chip_ZK811},
    {19, 13, Any, Chip_ZK810},
    {19, 14, Any, Chip_ZK808},
    {19, Any, Any, TENXChip},

    {20, Any, Any, C51Chip},

    {32, 1, Any, Chip_ZK115},
    {32, 2, Any, Chip_ZK501},
    {32, Any, Any, RISCVChip},

    {51, 2, Any, Chip_ZK103},
    {51, 3, Any, Chip_ZK103},
    {51, 16, Any, Chip_ZK103},
    {51, 17, Any, Chip_ZK103},
    {51, 6, Any, Chip_ZK104},
    {51, 18, Any, Chip_ZK104},
    {51, 7, Any, Chip_ZK105},
    {51, 8, Any, Chip_ZK102},
    {51, 9, Any, Chip_ZK106},
    {51, 10, Any, Chip_TX3729},
    {51, 11, Any, Chip_AiP8F3116},
    {51, 12, Any, Chip_ZK112},
    {51, 13, Any, Chip_ZK109},
    {51, 14, Any, Chip_ZK110},
    {51, 15, 5, Chip_AiP8F5008},
    {51, 15, Any, Chip_ZK108},
    {51, 19, 2, Chip_AiP8F0011},
    {51, 19, 8, Chip_AiP8F5016},
    {51, 19, Any, Chip_ZK111},
    {51, 20, Any, Chip_ZK116},
    {51, 21, Any, Chip_ZK113},
    {51, 22, Any, Chip_ZK117},
    {51, 23, Any, Chip_ZK120},
    {51, 25, Any, Chip_ZK119},
    {51, 26, Any, Chip_ZK121},
    {51, 27, Any, Chip_ZK114},
    {51, 28, Any, Chip_ZK107},
    {51, 29, Any, Chip_ZK118},
    {51, 30, Any, Chip_ZK122},
    {51, 31, Any, Chip_ZK809},
    {51, 32, Any, Chip_ZK124},
    {51, 33, Any, Chip_ZK125},
    {51, 34, Any, Chip_ZK123},
    {51, 99, Any, Chip_ZK111},
    {51, Any, Any, Chip_ZK101},

    {100, Any, Any, _24C02Chip},
};

constexpr bool matches(int pattern, int code)
{
    return pattern == Any || pattern == code;
}

} // namespace

ChipClassId SelectChipClass(int family, int type, int third)
{
    for (const DispatchRow& row : Dispatch)
        if (row.family == family && matches(row.type, type) && matches(row.third, third))
            return row.id;
    return None;
}

std::string_view ChipClassName(ChipClassId id)
{
    static constexpr std::string_view names[] = {
        "",
#define TARVIX_CHIP_NAME(name) #name,
        TARVIX_CHIP_CLASSES(TARVIX_CHIP_NAME)
#undef TARVIX_CHIP_NAME
    };
    const auto index = static_cast<std::size_t>(id);
    return index < std::size(names) ? names[index] : std::string_view{};
}

void ChipRegistry::add(ChipClassId id, ChipMaker maker)
{
    const auto index = static_cast<std::size_t>(id);
    if (id != ChipClassId::None && index < makers_.size())
        makers_[index] = maker;
}

ChipMaker ChipRegistry::find(ChipClassId id) const
{
    const auto index = static_cast<std::size_t>(id);
    return index < makers_.size() ? makers_[index] : nullptr;
}

} // namespace tarvix
