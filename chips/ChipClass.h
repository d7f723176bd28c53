#pragma once

#include "chips/BaseChip.h"

#include <array>
#include <memory>
#include <string_view>

namespace tarvix {

// Every chip class the factory can build, named as the class is.
#define TARVIX_CHIP_CLASSES(X)                                                                   \
    X(Chip_SN2501B) X(Chip_SN2711B) X(Chip_SN2602C) X(Chip_SN2722) X(Chip_SN2614) X(Chip_SN2712)  \
    X(Chip_ZK701) X(Chip_ZK702) X(Chip_ZK704) X(Chip_ZK703) X(Chip_ZK705)                        \
    X(U83_Series) X(Chip_ZK302) X(Chip_ZK301) X(E53_Series)                                      \
    X(Chip_ZK401) X(Chip_ZK402) X(Chip_ZK404) X(Chip_ZK406) X(Chip_ZK408) X(Chip_ZK407)          \
    X(Chip_ZK403) X(Chip_ZK405) X(HTChip)                                                        \
    X(Chip_ZK601) X(Chip_ZK602) X(Chip_ZK603) X(SAMChip)                                         \
    X(ABOVChip) X(CMSChip)                                                                       \
    X(Chip_ZK204) X(Chip_ZK201) X(Chip_ZK202) X(Chip_ZK203) X(ELANChip)                          \
    X(Chip_4910) X(Chip_4911) X(IRChip) X(RLChip)                                                \
    X(Chip_ZK801) X(Chip_ZK801L) X(Chip_ZK802) X(Chip_ZK802L) X(Chip_ZK803) X(Chip_ZK803L)       \
    X(Chip_ZK805) X(Chip_ZK806) X(Chip_ZK804) X(Chip_ZK807) X(Chip_ZK811) X(Chip_ZK810)          \
    X(Chip_ZK808) X(TENXChip) X(Chip_ZK809)                                                      \
    X(C51Chip) X(Chip_ZK115) X(Chip_ZK101) X(Chip_ZK103) X(Chip_ZK104) X(Chip_ZK105)             \
    X(Chip_ZK102) X(Chip_ZK106) X(Chip_TX3729) X(Chip_AiP8F3116) X(Chip_ZK112) X(Chip_ZK109)     \
    X(Chip_ZK110) X(Chip_AiP8F5008) X(Chip_ZK108) X(Chip_AiP8F0011) X(Chip_AiP8F5016)            \
    X(Chip_ZK111) X(Chip_ZK116) X(Chip_ZK113) X(Chip_ZK117) X(Chip_ZK120) X(Chip_ZK119)          \
    X(Chip_ZK121) X(Chip_ZK114) X(Chip_ZK107) X(Chip_ZK118) X(Chip_ZK122) X(Chip_ZK124)          \
    X(Chip_ZK125) X(Chip_ZK123)                                                                  \
    X(Chip_ZK501) X(RISCVChip)                                                                   \
    X(_24C02Chip)

enum class ChipClassId {
    None,
#define TARVIX_CHIP_ENUM(name) name,
    TARVIX_CHIP_CLASSES(TARVIX_CHIP_ENUM)
#undef TARVIX_CHIP_ENUM
    Count
};

// The class name, "" for None.
std::string_view ChipClassName(ChipClassId id);

// Builds a chip of one class from a checked row, or null (see BaseChip::create).
using ChipMaker = std::unique_ptr<BaseChip> (*)(const TypeRow& row, IChipHost& host);

// Which class builds a type, from its family, type and third codes; None for codes no class
// serves.
ChipClassId SelectChipClass(int family, int type, int third);

// Constructors by class, filled family by family as the families are linked in. A class
// without a maker builds no chip, exactly like an unknown code.
class ChipRegistry {
public:
    void add(ChipClassId id, ChipMaker maker);
    ChipMaker find(ChipClassId id) const;

    // Registers `Chip` as the maker of `id`.
    template <class Chip>
    void add(ChipClassId id)
    {
        add(id, &BaseChip::create<Chip>);
    }

private:
    std::array<ChipMaker, static_cast<std::size_t>(ChipClassId::Count)> makers_{};
};

} // namespace tarvix
