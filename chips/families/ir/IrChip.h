#pragma once

#include "chips/BaseChip.h"

namespace tarvix {

class ChipRegistry;

// The IR family (code 17): raw ".iBin" images of at most 1024 bytes into a program blanked to
// 0x00. No option dialog.
class IRChip : public BaseChip {
public:
    // The largest image the format has.
    static constexpr std::size_t MaxImageBytes = 1024;

    explicit IRChip(const ChipInit& init);

    void BlankBuffers() override;
    // 1 loaded; -1 the file is longer than 1024 bytes or than the program ("bin文件大小超出范围！");
    // 0 another extension or a file that cannot be read (nothing changed).
    int LoadImageFile(const std::filesystem::path& path) override;
    void EditOptions() override {}

protected:
    // Turns the stored image, just read into the program, into the program bytes.
    virtual void decodeImage() {}
};

// Type 1: its images are stored chained-XOR scrambled over their first 510 bytes, and a chip
// read back leaves four bytes out of its checksum.
class Chip_4910 final : public IRChip {
public:
    using IRChip::IRChip;

    std::uint16_t GetRomChecksum() override;

private:
    void decodeImage() override;
};

// Type 2: a chip read back counts bytes 0x303 and 0x304 as their XOR.
class Chip_4911 final : public IRChip {
public:
    using IRChip::IRChip;

    std::uint16_t GetRomChecksum() override;
};

void RegisterIrChips(ChipRegistry& registry);

} // namespace tarvix
