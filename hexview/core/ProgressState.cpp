#include "hexview/core/ProgressState.h"

#include <algorithm>
#include <cstdio>

namespace HEXVIEW::INTERNAL {

std::uint64_t ProgressStep(std::uint64_t min, std::uint64_t max)
{
    const std::uint64_t range = max > min ? max - min : 0;
    return range >= kProgressBarEnd ? range / kProgressBarEnd : 1;
}

int ProgressBarPos(std::uint64_t done, std::uint64_t step)
{
    return static_cast<int>(std::min<std::uint64_t>(done / std::max<std::uint64_t>(step, 1), kProgressBarEnd));
}

std::uint64_t ProgressMBps(std::uint64_t done, std::uint64_t ticks, int ticksPerSecond)
{
    if (ticks == 0 || ticksPerSecond <= 0)
        return 0;
    return done / ticks * static_cast<std::uint64_t>(ticksPerSecond) / 1048576;
}

std::string ProgressSpeedText(std::uint64_t mbps)
{
    if (mbps == 0)
        return "< 1 MB/s";
    char text[48];
    if (mbps > 1024)
        std::snprintf(text, sizeof text, "%.2f GB/s", static_cast<double>(static_cast<float>(mbps) / 1024.0F));
    else
        std::snprintf(text, sizeof text, "%llu MB/s", static_cast<unsigned long long>(mbps));
    return text;
}

} // namespace HEXVIEW::INTERNAL
