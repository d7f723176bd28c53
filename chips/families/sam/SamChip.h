#pragma once

#include "chips/BaseChip.h"

#include <span>

namespace tarvix {

class ChipRegistry;

// A program byte the checksum of a SAM model counts with some bits set.
struct SamCountedByte {
    int index;
    std::uint8_t setBits;
};

// The SAM family (code 13): Intel HEX images into a program blanked to 0xFF. The extension
// is not looked at: a file that holds no records is refused. No option dialog.
class SAMChip : public BaseChip {
public:
    explicit SAMChip(const ChipInit& init);

    void BlankBuffers() override;
    // 1 loaded; -1 a record was refused (its box, then two log lines); 0 a file that cannot be
    // read (nothing changed).
    int LoadImageFile(const std::filesystem::path& path) override;
    void EditOptions() override {}
    std::uint16_t GetRomChecksum() override;

protected:
    SAMChip(const ChipInit& init, std::span<const SamCountedByte> counted);

private:
    std::span<const SamCountedByte> counted_;
};

namespace sam {
inline constexpr SamCountedByte ZK601Bytes[] = {{63, 0x80}};
inline constexpr SamCountedByte ZK602Bytes[] = {{63, 0xF8}};
inline constexpr SamCountedByte ZK603Bytes[] = {{63, 0xF8}, {61, 0xFF}};
} // namespace sam

// A model: the family with the bytes its checksum counts differently.
template <const auto& Counted>
class SamModel : public SAMChip {
public:
    explicit SamModel(const ChipInit& init) : SAMChip(init, Counted) {}
};

class Chip_ZK601 final : public SamModel<sam::ZK601Bytes> { using SamModel::SamModel; };
class Chip_ZK602 final : public SamModel<sam::ZK602Bytes> { using SamModel::SamModel; };
class Chip_ZK603 final : public SamModel<sam::ZK603Bytes> { using SamModel::SamModel; };

void RegisterSamChips(ChipRegistry& registry);

} // namespace tarvix
