#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvix {

// Chip codes (family code x 100 + type code) the programmer's driver serves; the first 0
// ends the list, so at most 255 codes are kept.
using DriverChipList = std::array<std::int32_t, 256>;

// The "drv1" line of the driver list text: each line restarts the list, so only the last
// line counts, and a last line without "drv1" leaves it empty.
DriverChipList parseDriverList(std::string_view text);

// "FW/config.txt" below the working directory; nullopt when it cannot be read.
std::optional<DriverChipList> readDriverList();

} // namespace tarvix
