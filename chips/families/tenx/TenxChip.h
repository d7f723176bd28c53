#pragma once

#include "chips/BaseChip.h"
#include "chips/families/FamilyCommon.h"
#include "chips/families/tenx/TenxChecksums.h"
#include "chips/families/tenx/TenxModelTraits.h"

namespace tarvix {

// The 16-bit-word TENX family. The family class (family code 19, types outside 1..14) and
// every model class share this behaviour; the models differ only in their traits
// (TenxModelTable.h).
class TENXChip : public family::FamilyChip<tenx::ModelTraits> {
public:
    explicit TENXChip(const ChipInit& init);

    void BlankBuffers() override;
    // 1 loaded; -1 a HEX record was refused or a ".bin" image is longer than the program;
    // 0 the file has another extension or cannot be read.
    int LoadImageFile(const std::filesystem::path& path) override;
    void EditOptions() override;
    using BaseChip::OnOptionChanged;
    void OnOptionChanged(IOptionListView& dialog, int kind) override;

    std::uint16_t GetRomChecksum() override;
    std::uint16_t GetOptionChecksum() override;
    std::uint32_t GetImageCrc() override;
    void ShowRomChecksum(int readBack) override;
    void UpdateChecksums(int readBack) override;
    // The program checksum a protected chip reports (ZK804 .. ZK807); 0 for the others.
    std::uint16_t GetProtectedChecksum();

protected:
    TENXChip(const ChipInit& init, const tenx::ModelTraits& traits);

private:
    tenx::ChecksumContext context() const;
};

// A model: the family behaviour with the model's traits.
template <const tenx::ModelTraits& Traits>
using TenxModel = family::FamilyModel<TENXChip, Traits>;

} // namespace tarvix
