#pragma once

#include "chips/BaseChip.h"

namespace tarvix {

class ChipRegistry;

// The CMS family (code 15, type 1): 0x3FFF blank words and ".cmx" images holding the program
// at file offset 0x100 and the option bytes at 0xA0. Option byte 0 bit 3 clear marks a
// protected chip, which reports its program checksum in option bytes 4 (low) and 6 (high).
// Option bytes the area lacks count as erased (0xFF, 0x3F pairs), so such a chip is unprotected.
class CMSChip final : public BaseChip {
public:
    explicit CMSChip(const ChipInit& init);

    std::uint16_t GetSteps() override;
    void BlankBuffers() override;
    // 1 loaded; -1 the file ends before its option bytes or its program (the areas are then
    // blank); 0 another extension or a file that cannot be read (nothing changed).
    int LoadImageFile(const std::filesystem::path& path) override;
    void EditOptions() override {}

    std::uint16_t GetRomChecksum() override;
    std::uint16_t GetOptionChecksum() override;
    // The program checksum, and in the CRC field the program and option checksums together.
    void ShowRomChecksum(int readBack) override;

private:
    std::uint8_t optionByte(int index);
    bool protectedChip();
    std::uint16_t storedChecksum();
};

void RegisterCmsChips(ChipRegistry& registry);

} // namespace tarvix
