#pragma once

#include "link/CProgrammerLink.h"
#include "link/ProgrammerInfo.h"

#include <optional>
#include <string>

namespace tarvix {

// The kinds of status block, by identity; each reads its own fields.
enum class StatusKind {
    NoIdentity,  // byte 3 is 0: a bootloader without a name
    Pro,         // "MCUPROGRAMER_PRO"
    Table,       // "MCUPROGRAMER_2.0" or an identity containing "VIVA-4"
    Driver,      // "MCUPROGRAMER_2.1" or "MCUPROGRAMER_3.0"
    Bootloader,  // "MCUBOOTLOADER   "
    Unknown,     // any other identity: only the identity is kept
};

// A status query's outcome, applied to the connection on the UI thread.
struct StatusReading {
    StatusKind kind = StatusKind::Unknown;
    ProgrammerInfo info;
    std::optional<bool> bootloaderMode;  // unset: the flag keeps its value
    bool rollingCodeOff = false;         // the firmware has no rolling code
};

// The fields of a status block; the follow-up queries (version text, firmware chip) are not
// made here.
StatusReading ParseStatusBlock(const StatusBlock& block);

// The PRO programmer's level from its version text: 1 when the third character is '2' or
// above, else 0; a text beginning " V2.0" has no rolling code.
void ApplyProVersion(StatusReading& reading);

// Decimal version with '.' inserted at positions 1 and 3 (100 gives "1.0.0").
std::string DottedVersion(std::uint32_t version);

// The version text rule: dotted, then a blank at position 6 (100100401 gives "1.0.01 00401").
std::string VersionText(std::uint32_t version);

// Identity followed by its suffix, up to the first zero byte, for display and tests.
std::string IdentityText(const ProgrammerInfo& info);

} // namespace tarvix
