#pragma once

#include "chips/BaseChip.h"
#include "chips/families/FamilyCommon.h"
#include "chips/families/sn/SnModelTraits.h"

namespace tarvix {

// The SN family (code 10): 16-bit words whose options sit in the last 8 program bytes (L = 2 x
// ROM_Size): L - 8 a fixed word, L - 6 word B, L - 4 the marker 0xFA5A, L - 2 word A. The
// models differ only in their traits (SnModelTraits.h); the family class builds no chip.
class SNChip : public family::FamilyChip<sn::ModelTraits> {
public:
    std::uint16_t GetSteps() override;
    // The program tail, or the model's own option buffer; the option area is never longer.
    std::span<std::uint8_t> GetOptionBuffer() override;
    void BlankBuffers() override;
    // 1 loaded; -1 an ".sn8" file that is not a 256-byte head and the program; 0 another
    // extension or a file that cannot be read. Loading does not blank: the program is replaced
    // whole and the other areas keep their bytes.
    int LoadImageFile(const std::filesystem::path& path) override;
    void EditOptions() override;
    using BaseChip::OnOptionChanged;
    void OnOptionChanged(IOptionListView& dialog, int kind) override;

    std::uint16_t GetRomChecksum() override;
    std::uint16_t GetOptionChecksum() override;
    void ShowRomChecksum(int readBack) override;
    void ShowOptionChecksum() override;

    // The checksum of the words a protected chip still shows (words 1, 3, 5, ...), with the
    // model's corrections.
    std::uint16_t GetProtectedChecksum();

protected:
    SNChip(const ChipInit& init, const sn::ModelTraits& traits);

private:
    std::span<std::uint8_t> tail();
    // The sum with the model's corrections of the bytes at L - 6, L - 5 and L - 1.
    std::uint16_t corrected(unsigned sum);
    void editDialogOptions();
    void editOptionList();
};

// The model classes.
class Chip_SN2501B final : public family::FamilyModel<SNChip, sn::SN2501BTraits> { using FamilyModel::FamilyModel; };
class Chip_SN2711B final : public family::FamilyModel<SNChip, sn::SN2711BTraits> { using FamilyModel::FamilyModel; };
class Chip_SN2602C final : public family::FamilyModel<SNChip, sn::SN2602CTraits> { using FamilyModel::FamilyModel; };
class Chip_SN2722 final : public family::FamilyModel<SNChip, sn::SN2722Traits> { using FamilyModel::FamilyModel; };
class Chip_SN2614 final : public family::FamilyModel<SNChip, sn::SN2614Traits> { using FamilyModel::FamilyModel; };
class Chip_SN2712 final : public family::FamilyModel<SNChip, sn::SN2712Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK701 final : public family::FamilyModel<SNChip, sn::ZK701Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK702 final : public family::FamilyModel<SNChip, sn::ZK702Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK704 final : public family::FamilyModel<SNChip, sn::ZK704Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK703 final : public family::FamilyModel<SNChip, sn::ZK703Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK705 final : public family::FamilyModel<SNChip, sn::ZK705Traits> { using FamilyModel::FamilyModel; };

class ChipRegistry;

// Registers the SN model classes with the chip factory.
void RegisterSnChips(ChipRegistry& registry);

} // namespace tarvix
