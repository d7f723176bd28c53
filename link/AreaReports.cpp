#include "link/AreaReports.h"

#include "link/PacketBytes.h"
#include "link/ProgCommands.h"

#include <algorithm>

namespace tarvix {

bool PutShortLength(Report& request, std::size_t length)
{
    if (length > kMaxShortLength)
        return false;
    request[3] = 0x02;
    PutBe16(request, 4, static_cast<std::uint32_t>(length));
    return true;
}

bool SendAreaReports(LinkCommand& command, Report& out, std::span<const std::uint8_t> area, std::size_t length,
                     TransferProgress* progress)
{
    const std::span<const std::uint8_t> present = area.first(std::min(area.size(), length));
    for (std::size_t report = 0; report < ReportCount(length); ++report) {
        const std::size_t offset = report * kReportPayload;
        out.fill(0);
        if (offset < present.size()) {
            const auto piece = present.subspan(offset, std::min(kReportPayload, present.size() - offset));
            std::copy(piece.begin(), piece.end(), out.begin() + 1);
        }
        if (!command.Write(out))
            return false;
        if (progress)
            progress->Step(report);
    }
    return true;
}

bool ReceiveAreaReports(LinkCommand& command, Report& in, std::span<std::uint8_t> into, TransferProgress* progress)
{
    for (std::size_t report = 0; report < ReportCount(into.size()); ++report) {
        const std::size_t offset = report * kReportPayload;
        if (!command.Read(in))
            return false;
        const std::size_t missing = std::min(kReportPayload, into.size() - offset);
        std::copy_n(in.begin() + 1, missing, into.begin() + static_cast<std::ptrdiff_t>(offset));
        if (progress)
            progress->Step(report);
    }
    return true;
}

} // namespace tarvix
