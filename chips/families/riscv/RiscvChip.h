#pragma once

#include "chips/BaseChip.h"

namespace tarvix {

class ChipRegistry;

// The RISC-V family (code 32 apart from types 1 and 2): images linked for the flash window at
// 0x20008000, read from Intel HEX or raw ".bin" files. No option dialog.
class RISCVChip : public BaseChip {
public:
    explicit RISCVChip(const ChipInit& init);

    void BlankBuffers() override;
    // 1 loaded; -1 a HEX record was refused (its box, then two log lines) or a ".bin" image is
    // longer than the program; 0 another extension or a file that cannot be read (nothing
    // changed).
    int LoadImageFile(const std::filesystem::path& path) override;
    void EditOptions() override {}
};

// Type 2: blanking erases the option area as well.
class Chip_ZK501 final : public RISCVChip {
public:
    using RISCVChip::RISCVChip;

    void BlankBuffers() override;
};

// Registers RISCVChip and Chip_ZK501 with the chip factory.
void RegisterRiscvChips(ChipRegistry& registry);

} // namespace tarvix
