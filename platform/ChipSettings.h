#pragma once

#include <string_view>

namespace tarvix {

// Section "DEFAULT" of "cfg/<name>.ini" in the program's directory. Missing files and keys,
// and names that would leave "cfg/", read as 0.
struct ChipSettings {
    int isInfo = 0;  // the option page may be shown
    int isGang4 = 0; // the gang writer serves the type
};

ChipSettings readChipSettings(std::string_view chipName);

} // namespace tarvix
