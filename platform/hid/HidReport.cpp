#include "platform/hid/HidReport.h"

#include <algorithm>

namespace tarvix {

void StoreInputReport(std::span<const std::uint8_t> payload, Report& report)
{
    report.fill(0);
    const std::size_t n = std::min(payload.size(), kReportPayload);
    std::copy_n(payload.begin(), n, report.begin() + 1);
}

} // namespace tarvix
