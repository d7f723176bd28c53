#pragma once

#include "chips/BaseChip.h"
#include "chips/families/FamilyCommon.h"
#include "chips/families/elan/ElanModelTable.h"

namespace tarvix {

class ChipRegistry;

// The ELAN family (code 16): 13-bit program words erased to 0x1FFF and a block of five 16-bit
// option words, of which the option dialogs edit the first three. The family class and its
// models share this behaviour; the models differ only in their traits (ElanModelTable.h).
// The rules read the option allocation, which is at least as long as the traits' minimums say.
class ELANChip : public family::FamilyChip<elan::ModelTraits> {
public:
    static constexpr AreaMinimums Minimums = elan::ELANChipTraits.minimums;

    explicit ELANChip(const ChipInit& init);

    std::uint16_t GetSteps() override;
    void BlankBuffers() override;
    // A ".cds" image: the program's word count (16 bits, low byte first) and the program
    // words. 1 loaded; -1 the count is not the chip's or the file ends before its words (the
    // areas are then blank); 0 another extension or a file that cannot be read (nothing
    // changed).
    int LoadImageFile(const std::filesystem::path& path) override;
    void EditOptions() override;

    std::uint16_t GetRomChecksum() override;
    std::uint16_t GetOptionChecksum() override;
    void ShowRomChecksum(int readBack) override;

protected:
    ELANChip(const ChipInit& init, const elan::ModelTraits& traits);
};

// The model classes.
class Chip_ZK201 final : public family::FamilyModel<ELANChip, elan::ZK201Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK202 final : public family::FamilyModel<ELANChip, elan::ZK202Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK203 final : public family::FamilyModel<ELANChip, elan::ZK203Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK204 final : public family::FamilyModel<ELANChip, elan::ZK204Traits> { using FamilyModel::FamilyModel; };

// Registers ELANChip and its models with the chip factory.
void RegisterElanChips(ChipRegistry& registry);

} // namespace tarvix
