#pragma once

#include <string_view>

namespace tarvix {

// Decimal reading shared by profiles, the driver list and the type table: leading white
// space, an optional sign, then digits up to the first other character ("1abc" is 1).
// No digits gives 0; values beyond int saturate instead of wrapping.
int leadingInt(std::string_view text);

// The text without leading and trailing spaces, tabs, CR and LF.
std::string_view trimmed(std::string_view text);

// UTF-8 texts compared without regard to letter case (names of files, sections and keys).
bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace tarvix
