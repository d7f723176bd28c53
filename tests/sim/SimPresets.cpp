#include "sim/SimState.h"

namespace tarvix::sim {

namespace {

// A one-to-one programmer of the 2.x line with a stored job.
SimState TableProgrammer(std::string identity, std::uint8_t length)
{
    SimState s;
    s.status.identity = std::move(identity);
    s.status.hardwareVersion = 201;
    s.status.firmwareVersion = 100100401;
    s.status.modelName = "FT60F011A";
    s.status.family = 5;
    s.status.type = 1;
    s.status.third = 2;
    s.status.offlineFlags = 0x0814;
    s.status.programChecksum = 0x1111;
    s.status.optionChecksum = 0x2222;
    s.status.dataChecksum = 0x3333;
    s.status.packageName = "SOP8";
    s.status.successCount = 42;
    s.status.length = length;
    s.firmwareChipText = "501";
    s.storedImages = 0x0003;
    return s;
}

} // namespace

SimState Preset(SimKind kind)
{
    switch (kind) {
    case SimKind::Pro: {
        SimState s;
        s.status.identity = "MCUPROGRAMER_PRO";
        s.status.hardwareVersion = 200;
        s.status.modelName = "SN8P2501B";
        s.status.programChecksum = 0x1234;
        s.status.optionChecksum = 0x5678;
        s.versionText = " V2.1 20190301";
        return s;
    }
    case SimKind::V20:
        return TableProgrammer("MCUPROGRAMER_2.0", 114);
    case SimKind::V21: {
        SimState s = TableProgrammer("MCUPROGRAMER_2.1", 126);
        s.status.driverChipCode = 1105;
        s.status.driverSubCode = 3;
        return s;
    }
    case SimKind::V30: {
        // Only the first report of the block reaches a 3.0 host, so the block stays within it.
        SimState s = TableProgrammer("MCUPROGRAMER_3.0", 64);
        s.status.hardwareVersion = 300;
        s.statusStyle = StatusStyle::DuplicateHead;
        return s;
    }
    case SimKind::Viva4: {
        SimState s = TableProgrammer("VIVA-4", 114);
        s.status.hardwareVersion = 210;
        s.status.firmwareVersion = 210301501;
        s.firmwareChipText = "5107";
        return s;
    }
    case SimKind::Bootloader: {
        SimState s;
        s.status.identity = "MCUBOOTLOADER   ";
        s.status.suffix = "3";
        s.status.hardwareVersion = 200;
        s.status.firmwareVersion = 312;
        return s;
    }
    case SimKind::NoIdentity: {
        SimState s;
        s.versionText = "Bootloader 3.0.1";
        return s;
    }
    case SimKind::Other:
        break;
    }
    return {};
}

} // namespace tarvix::sim
