#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvix {

// Every report of the programmer, in and out: byte 0 is the report id (always 0), bytes
// 1..64 the payload.
inline constexpr std::size_t kReportSize = 65;
inline constexpr std::size_t kReportPayload = kReportSize - 1;
using Report = std::array<std::uint8_t, kReportSize>;

// Stores an input report's payload as the device's 65-byte report: id 0, then the payload.
// A short payload is zero-filled (the transport reports it as short); anything beyond 64
// bytes is not part of the report.
void StoreInputReport(std::span<const std::uint8_t> payload, Report& report);

} // namespace tarvix
