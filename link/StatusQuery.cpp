#include "link/StatusQuery.h"

#include "link/ProgResult.h"

namespace tarvix {

std::optional<StatusReading> FetchProgrammerStatus(CProgrammerLink& link)
{
    StatusBlock block;
    if (link.ReadStatusBlock(block) != PROG_OK)
        return std::nullopt;
    StatusReading reading = ParseStatusBlock(block);
    // A failed follow-up leaves its field empty; the block alone still counts.
    switch (reading.kind) {
    case StatusKind::NoIdentity:
        link.ReadFirmwareVersion(reading.info.VersionText);
        break;
    case StatusKind::Pro:
        link.ReadFirmwareVersion(reading.info.VersionText);
        ApplyProVersion(reading);
        break;
    case StatusKind::Table:
        link.ReadFirmwareChip(reading.info.FirmwareChipText);
        break;
    case StatusKind::Driver:
    case StatusKind::Bootloader:
    case StatusKind::Unknown:
        break;
    }
    return reading;
}

} // namespace tarvix
