#pragma once

#include "link/CProgrammerLink.h"
#include "platform/hid/HidReport.h"

#include <initializer_list>

namespace tarvix {

// The link's time-outs in tests. Their length does not matter: the simulator decides when a
// read times out (SimProgrammer).
inline const LinkTimeouts kShortTimeouts{std::chrono::milliseconds(60), std::chrono::milliseconds(60),
                                         std::chrono::milliseconds(60)};

// A report whose first bytes are `head` and whose other bytes are 0.
inline Report ReportOf(std::initializer_list<std::uint8_t> head)
{
    Report report{};
    std::copy(head.begin(), head.end(), report.begin());
    return report;
}

} // namespace tarvix
