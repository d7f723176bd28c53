#pragma once

#include "link/CProgrammerLink.h"
#include "link/JobSnapshot.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarvix {

class BaseChip;

// The chip parameter block: what the programmer needs to program the job's chip. Fields are
// little-endian; bytes no field names are 0.
using ChipParamBlock = std::array<std::uint8_t, 256>;

// Which programmer the block is built for: the 3.0 firmware, the gang programmer (identity
// containing "VIVA-4"), or any other.
enum class ChipParamForm { V30, Common, Gang };

ChipParamForm ChipParamFormFor(PacketLayout layout, std::string_view identity);

// The package's pin numbers as the packets carry them: at most 16, one byte each.
inline constexpr std::size_t kMaxPins = 16;
struct PinNumbers {
    std::array<std::uint8_t, kMaxPins> pins{};
    std::size_t count = 0;
    std::size_t dropped = 0;  // numbers past the 16th, which no packet has room for
};

// Splits the list at every "," and reads each piece as a decimal number (leading digits; none
// gives 0). An empty list is one empty piece.
PinNumbers ParsePinList(std::string_view list);

ChipParamBlock BuildChipParamBlock(ChipParamForm form, BaseChip& chip, const JobSnapshot& job);

// Bytes of the block that are sent: 128, or for the gang programmer 192 with gang mode 1
// and 256 otherwise.
std::size_t ChipParamLength(ChipParamForm form, std::uint8_t gangMode);

// PROG_SET_CHIPPARAM: builds the block for the programmer and stores it there. PROG_OK when
// the programmer confirms it, PROG_FAIL when it reports a failure or another sum,
// PROG_COMM_ERROR when a report is not written or read.
int SetChipParams(CProgrammerLink& link, BaseChip& chip, const JobSnapshot& job);

} // namespace tarvix
