#include "link/RollingCode.h"

#include "link/LinkCommand.h"
#include "link/PacketBytes.h"
#include "link/ProgCommands.h"
#include "link/ProgResult.h"

namespace tarvix {

namespace {

// Where the fields sit in each layout.
struct RollingCodeFields {
    std::size_t count;
    std::size_t addressLow;
    std::size_t startUnits;
    std::size_t endUnits;
    std::size_t increment;
    std::size_t addressHigh;
};

constexpr RollingCodeFields kV30Fields{10, 11, 13, 21, 37, 32};
constexpr RollingCodeFields kCommonFields{4, 5, 7, 15, 31, 32};

// The payload length the common layout names in byte 3.
constexpr std::uint8_t kCommonPayload = 28;

} // namespace

Report BuildRollingCodeReport(PacketLayout layout, const RollingCodeConfig& config)
{
    const bool v30 = layout == PacketLayout::V30;
    const RollingCodeFields& at = v30 ? kV30Fields : kCommonFields;
    Report report = MakeRequest(PROG_SET_ROLLCODE);
    if (v30)
        report[9] = 1;
    else
        report[3] = kCommonPayload;
    report[at.count] = config.addressCount;
    PutBe16(report, at.addressLow, config.startAddress);
    for (std::size_t k = 0; k < 4; ++k) {
        PutBe16(report, at.startUnits + 2 * k, config.startUnits[k]);
        PutBe16(report, at.endUnits + 2 * k, config.endUnits[k]);
    }
    report[at.increment] = static_cast<std::uint8_t>(config.increment);
    PutBe16(report, at.addressHigh, config.startAddress >> 16);
    return report;
}

int SetRollingCode(CProgrammerLink& link, const RollingCodeConfig& config)
{
    LinkCommand command(link);
    ReportPair& pair = command.Main();
    pair.out = BuildRollingCodeReport(command.Layout(), config);
    pair.in.fill(0);
    if (!command.Write(pair.out) || !command.Read(pair.in))
        return PROG_COMM_ERROR;
    return IsReplyTo(pair.in, PROG_SET_ROLLCODE) ? PROG_OK : PROG_FAIL;
}

} // namespace tarvix
