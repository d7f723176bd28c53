#pragma once

#include "chips/BaseChip.h"

namespace tarvix {

class ChipRegistry;

// The RL family (code 18): its HEX files must be converted by the vendor's tool first, and no
// other format is read. No option dialog.
class RLChip final : public BaseChip {
public:
    explicit RLChip(const ChipInit& init);

    void BlankBuffers() override;
    // -3 for a ".hex" file (logged "请先转码！"), 0 for any other: nothing is ever loaded.
    int LoadImageFile(const std::filesystem::path& path) override;
    void EditOptions() override {}
};

void RegisterRlChips(ChipRegistry& registry);

} // namespace tarvix
