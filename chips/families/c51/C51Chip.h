#pragma once

#include "chips/BaseChip.h"
#include "chips/OptionWords.h"
#include "chips/families/FamilyCommon.h"
#include "chips/families/c51/C51Checksums.h"
#include "chips/families/c51/C51ModelTraits.h"

namespace tarvix {

// The byte-wide 8051-type family. The family class (code 20) and every model class share this
// behaviour; the models differ only in their traits (C51ModelTable.h).
class C51Chip : public family::FamilyChip<c51::ModelTraits> {
public:
    explicit C51Chip(const ChipInit& init);

    std::uint16_t GetSteps() override;
    void BlankBuffers() override;
    // 1 loaded; -1 a HEX record was refused or a ".bin" image is longer than the program;
    // 0 the file has another extension, cannot be read, or (TX3729) fills its reserved range.
    int LoadImageFile(const std::filesystem::path& path) override;
    void EditOptions() override;
    using BaseChip::InitOptionDialog;
    void OnOptionChanged(IOptionListView& dialog, int kind) override;
    void InitOptionDialog(IOptionBitView& dialog) override;
    void OnOptionChanged(IOptionBitView& dialog, int kind) override;

    std::uint16_t GetRomChecksum() override;
    std::uint16_t GetOptionChecksum() override;
    std::uint32_t GetImageCrc() override;
    void ShowOptionChecksum() override;
    void UpdateChecksums(int readBack) override;

protected:
    C51Chip(const ChipInit& init, const c51::ModelTraits& traits);

private:
    c51::ChecksumContext context() const;

    int loadFamilyImage(const std::filesystem::path& path);
    void editOptionList();
    void editOptionBits();
    void editFixedOptions();
    // Checksums and views after an option edit, in the model's order.
    void refreshAfterEdit();

    // The option-bit dialog's staged option area, valid while the dialog is open.
    OptionWords stagedBits_;
};

// A model: the family behaviour with the model's traits.
template <const c51::ModelTraits& Traits>
using C51Model = family::FamilyModel<C51Chip, Traits>;

} // namespace tarvix
