#pragma once

#include "chips/BaseChip.h"
#include "chips/families/FamilyCommon.h"
#include "chips/families/fl/FlModelTraits.h"

#include <optional>

namespace tarvix {

// The FL family (code 11): 13- and 14-bit chips with a short row of 16-bit option words. The
// models differ only in their traits (FlModelTraits.h); the family class itself builds no chip.
class FLChip : public family::FamilyChip<fl::ModelTraits> {
public:
    std::uint16_t GetSteps() override;
    void BlankBuffers() override;
    // 1 loaded; -1 an ".ftc" or ".bin" file whose length does not fit the program; -4 a ".lst"
    // file the reader refused; 0 another extension or a file that cannot be read. Nothing
    // changes unless the image is loaded.
    int LoadImageFile(const std::filesystem::path& path) override;
    void EditOptions() override;
    using BaseChip::OnOptionChanged;
    void OnOptionChanged(IOptionListView& dialog, int kind) override;

    std::uint16_t GetRomChecksum() override;
    std::uint16_t GetOptionChecksum() override;
    void ShowRomChecksum(int readBack) override;

protected:
    FLChip(const ChipInit& init, const fl::ModelTraits& traits);

private:
    // The program image of a file, or the load result that refuses it.
    int readImage(const std::filesystem::path& path, std::vector<std::uint8_t>& image);
    // The checksum a protected chip stores; none when the rule finds it unprotected or its
    // option area lacks the bytes the rule reads.
    std::optional<std::uint16_t> storedChecksum(fl::ReadBackRule rule);
    void editFixedOptions();
    void editOptionList();
};

// The model classes.
class E53_Series final : public family::FamilyModel<FLChip, fl::E53Traits> { using FamilyModel::FamilyModel; };
class U83_Series final : public family::FamilyModel<FLChip, fl::U83Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK302 final : public family::FamilyModel<FLChip, fl::ZK302Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK301 final : public family::FamilyModel<FLChip, fl::ZK301Traits> { using FamilyModel::FamilyModel; };

class ChipRegistry;

// Registers the FL model classes with the chip factory.
void RegisterFlChips(ChipRegistry& registry);

} // namespace tarvix
