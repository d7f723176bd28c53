#pragma once

#include "link/ProgrammerInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvix {

// The lines of the programmer information list, in UTF-8.
std::vector<std::string> ProgrammerInfoLines(const ProgrammerInfo& info, std::string_view identityText,
                                             bool bootloaderMode);

} // namespace tarvix
