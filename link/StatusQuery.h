#pragma once

#include "link/CProgrammerLink.h"
#include "link/StatusParse.h"

#include <optional>

namespace tarvix {

// The status query's exchange with the programmer: the status block and the small query its
// identity asks for (version text or firmware chip text). Any thread may run it; the reading
// is applied on the UI thread. nullopt when the block could not be read.
std::optional<StatusReading> FetchProgrammerStatus(CProgrammerLink& link);

} // namespace tarvix
