#pragma once

#include "chips/BaseChip.h"

namespace tarvix {

class ChipRegistry;

// The ABOV family (code 14): 8-bit chips whose program is mapped at 0xE000, read from
// Motorola S-record files; option bytes 0 and 1 are edited in their own dialog.
class ABOVChip final : public BaseChip {
public:
    static constexpr std::uint32_t ProgramBase = 0xE000;

    explicit ABOVChip(const ChipInit& init);

    void BlankBuffers() override;
    // Every file is read as S-record text, whatever its extension. 1 loaded; -1 a line was
    // refused (its box, then two log lines); 0 a file that cannot be read (nothing changed).
    int LoadImageFile(const std::filesystem::path& path) override;
    // Nothing for an option area of fewer than two bytes.
    void EditOptions() override;
};

void RegisterAbovChips(ChipRegistry& registry);

} // namespace tarvix
