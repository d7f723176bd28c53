#pragma once

#include "chips/BaseChip.h"
#include "chips/OptionWords.h"
#include "chips/families/FamilyCommon.h"
#include "chips/families/ht/HtChecksums.h"
#include "chips/families/ht/HtModelTraits.h"

namespace tarvix {

// The 14/16-bit-word HT family of OTP/MTP chips. The family class (family code 12, types
// that name no model) and every model class share this behaviour; the models differ only in
// their traits (HtModelTable.h).
class HTChip : public family::FamilyChip<ht::ModelTraits> {
public:
    static constexpr AreaMinimums Minimums = ht::FamilyMinimums;

    explicit HTChip(const ChipInit& init);

    void BlankBuffers() override;
    // 1 loaded; -2 loaded without its data block; -1 no image of this chip; 0 another kind of
    // file, one that cannot be read, or (ZK404) an image that fills words 0xFE0..0xFFF.
    int LoadImageFile(const std::filesystem::path& path) override;
    void EditOptions() override;
    using BaseChip::InitOptionDialog;
    void OnOptionChanged(IOptionListView& dialog, int kind) override;
    void InitOptionDialog(IOptionBitView& dialog) override;
    void OnOptionChanged(IOptionBitView& dialog, int kind) override;

    std::uint16_t GetRomChecksum() override;
    std::uint16_t GetOptionChecksum() override;
    // Not called by the family's own display.
    void ShowRomChecksum(int mode) override;
    void UpdateChecksums(int readBack) override;
    // The CRC-16 of the image; the argument is not used.
    std::uint32_t GetRomCrc(int withOptions) override;

    // The checksum and CRC last unpacked from a protected chip's option bytes (0 until then).
    ht::StoredWords storedWords() const { return stored_; }

protected:
    HTChip(const ChipInit& init, const ht::ModelTraits& traits);

private:
    ht::Areas areas();
    int loadFamilyImage(const std::filesystem::path& path);
    // Clears option bytes 1, 3, .. 31, the high bytes of words 0..15.
    void clearOddOptionBytes();
    // Packs the checksum and CRC into the option bytes and shows them on the option page.
    void packOptionBytes(const ht::StoredWords& words);

    ht::StoredWords stored_;
    // The option-bit dialog's staged option area, valid while the dialog is open.
    OptionWords stage_;
};

// A model: the family behaviour with the model's traits and the areas its rules need.
template <const ht::ModelTraits& Traits>
using HtModel = family::FamilyModel<HTChip, Traits>;

} // namespace tarvix
