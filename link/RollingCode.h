#pragma once

#include "chips/JobSettings.h"
#include "link/CProgrammerLink.h"

namespace tarvix {

// The PROG_SET_ROLLCODE request of a layout; an address count of 0 sends the rolling code
// switched off.
Report BuildRollingCodeReport(PacketLayout layout, const RollingCodeConfig& config);

// Sends the rolling code. PROG_OK when the programmer answers E5 33, PROG_FAIL for any other
// answer, PROG_COMM_ERROR when the report is not written or no answer is read.
int SetRollingCode(CProgrammerLink& link, const RollingCodeConfig& config);

} // namespace tarvix
