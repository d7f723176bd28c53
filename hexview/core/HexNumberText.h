#pragma once

#include <cstdint>
#include <string>

namespace HEXVIEW::INTERNAL {

// A number as the view's dialogs show it, by their "Hex numbers" option: "0x" and upper-case hex
// digits ("0x1F"), or decimal ("31").
[[nodiscard]] std::u16string FormatDlgNumber(std::uint64_t value, bool hex);

// printf-style text of numbers (at most 63 characters), as the value texts of the dialogs are
// written: "0x%08X", "%.9e" and the like.
[[gnu::format(printf, 1, 2)]] [[nodiscard]] std::u16string Printf(const char* format, ...);

} // namespace HEXVIEW::INTERNAL
