#pragma once

#include "chips/BaseChip.h"
#include "chips/ChipClass.h"

namespace tarvix {

// A serial EEPROM of the 24Cxx line: a program area of ROM_Size bytes loaded from a raw image,
// programmed and verified; no options, no checksums of its own.
class _24C02Chip final : public BaseChip {
public:
    explicit _24C02Chip(const ChipInit& init);

    void BlankBuffers() override;
    // 1 loaded, -1 the file is not exactly the program's size, 0 not readable. The checksum
    // fields are emptied and stay empty.
    int LoadImageFile(const std::filesystem::path& path) override;
    void EditOptions() override;
};

void RegisterEeprom24Chips(ChipRegistry& registry);

} // namespace tarvix
