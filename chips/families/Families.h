#pragma once

#include "chips/ChipClass.h"

namespace tarvix {

// Registers every chip class that is linked into the program; each family adds one call.
void RegisterAllChips(ChipRegistry& registry);

} // namespace tarvix
