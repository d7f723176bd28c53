#include "chips/ChipClass.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>

namespace tarvix {
namespace {

using enum ChipClassId;

struct Codes {
    int family;
    std::initializer_list<int> types;
    ChipClassId expected;
    std::initializer_list<int> thirds = {0};
};

// Every family, type and third code the dispatch names, and codes next to them.
const Codes Cases[] = {
    {10, {1}, Chip_SN2501B},
    {10, {2, 7, 9}, Chip_SN2711B},
    {10, {3}, Chip_SN2602C},
    {10, {4, 6}, Chip_SN2722},
    {10, {5, 8}, Chip_SN2614},
    {10, {11}, Chip_SN2712},
    {10, {12}, Chip_ZK701},
    {10, {13}, Chip_ZK702},
    {10, {14}, Chip_ZK704},
    {10, {15}, Chip_ZK703},
    {10, {16}, Chip_ZK705},
    {10, {10, 0, -1, 17, 99}, None},

    {11, {2, 5}, U83_Series},
    {11, {6}, Chip_ZK302},
    {11, {7}, Chip_ZK301},
    {11, {0, 1, 3, 4, 8, 50}, E53_Series},

    {12, {3}, Chip_ZK401},
    {12, {4}, Chip_ZK402},
    {12, {11}, Chip_ZK404},
    {12, {13}, Chip_ZK406},
    {12, {14}, Chip_ZK408},
    {12, {15}, Chip_ZK407},
    {12, {16, 17, 18}, Chip_ZK403},
    {12, {19, 20}, Chip_ZK405, {0, 1, 5, 8, 99}},
    {12, {0, 1, 2, 5, 10, 12, 21}, HTChip},

    {13, {1}, Chip_ZK601},
    {13, {2}, Chip_ZK602},
    {13, {3}, Chip_ZK603},
    {13, {0, 4, 9}, SAMChip},

    {14, {0, 1, 7}, ABOVChip},

    {15, {1}, CMSChip},
    {15, {0, 2, 3}, None},

    {16, {1}, Chip_ZK204},
    {16, {2, 3}, Chip_ZK201},
    {16, {4}, Chip_ZK202},
    {16, {5}, Chip_ZK203},
    {16, {0, 6, 9}, ELANChip},

    {17, {1}, Chip_4910},
    {17, {2}, Chip_4911},
    {17, {0, 3}, IRChip},

    {18, {0, 1, 5}, RLChip},

    {19, {1}, Chip_ZK801},
    {19, {2}, Chip_ZK801L},
    {19, {3}, Chip_ZK802},
    {19, {4}, Chip_ZK802L},
    {19, {5}, Chip_ZK803},
    {19, {6}, Chip_ZK803L},
    {19, {7}, Chip_ZK805},
    {19, {8}, Chip_ZK806},
    {19, {9}, Chip_ZK804},
    {19, {10, 11}, Chip_ZK807},
    {19, {12}, Chip_ZK811},
    {19, {13}, Chip_ZK810},
    {19, {14}, Chip_ZK808},
    {19, {0, -1, 15, 40}, TENXChip},

    {20, {0, 1, 15, 19}, C51Chip},

    {32, {1}, Chip_ZK115},
    {32, {2}, Chip_ZK501},
    {32, {0, 3}, RISCVChip},

    {51, {2, 3, 16, 17}, Chip_ZK103},
    {51, {6, 18}, Chip_ZK104},
    {51, {7}, Chip_ZK105},
    {51, {8}, Chip_ZK102},
    {51, {9}, Chip_ZK106},
    {51, {10}, Chip_TX3729},
    {51, {11}, Chip_AiP8F3116},
    {51, {12}, Chip_ZK112},
    {51, {13}, Chip_ZK109},
    {51, {14}, Chip_ZK110},
    {51, {15}, Chip_AiP8F5008, {5}},
    {51, {15}, Chip_ZK108, {0, 1, 4, 6, 8}},
    {51, {19}, Chip_AiP8F0011, {2}},
    {51, {19}, Chip_AiP8F5016, {8}},
    {51, {19}, Chip_ZK111, {0, 1, 3, 5}},
    {51, {20}, Chip_ZK116},
    {51, {21}, Chip_ZK113},
    {51, {22}, Chip_ZK117},
    {51, {23}, Chip_ZK120},
    {51, {25}, Chip_ZK119},
    {51, {26}, Chip_ZK121},
    {51, {27}, Chip_ZK114},
    {51, {28}, Chip_ZK107},
    {51, {29}, Chip_ZK118},
    {51, {30}, Chip_ZK122},
    {51, {31}, Chip_ZK809},
    {51, {32}, Chip_ZK124},
    {51, {33}, Chip_ZK125},
    {51, {34}, Chip_ZK123},
    {51, {99}, Chip_ZK111, {0, 2, 8}},
    {51, {0, 1, 4, 5, 24, 35, 50, 98, 100}, Chip_ZK101, {0, 2, 5, 8}},

    {100, {0, 1, 2, 9}, _24C02Chip},

    {0, {0, 1}, None},
    {-1, {1}, None},
    {9, {1}, None},
    {21, {1}, None},
    {31, {1}, None},
    {33, {1}, None},
    {50, {1}, None},
    {52, {1}, None},
    {99, {1}, None},
    {101, {1}, None},
    {INT_MIN, {INT_MIN}, None},
};

TEST(SelectChipClass, DispatchesEveryCode)
{
    for (const Codes& c : Cases)
        for (const int type : c.types)
            for (const int third : c.thirds)
                EXPECT_EQ(SelectChipClass(c.family, type, third), c.expected)
                    << c.family << "/" << type << "/" << third << " expected " << ChipClassName(c.expected)
                    << " got " << ChipClassName(SelectChipClass(c.family, type, third));
}

TEST(SelectChipClass, ThirdCodeCountsOnlyWhereItSelects)
{
    // Only 51/15 and 51/19 read the third code; elsewhere it changes nothing.
    for (const int third : {0, 2, 5, 8, 77})
        EXPECT_EQ(SelectChipClass(19, 3, third), Chip_ZK802);
    for (const int third : {0, 2, 5, 8, 77})
        EXPECT_EQ(SelectChipClass(51, 99, third), Chip_ZK111);
}

} // namespace
} // namespace tarvix
