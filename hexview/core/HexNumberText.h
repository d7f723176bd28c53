#pragma once

#include <cstdint>
#include <string>

namespace HEXVIEW::INTERNAL {

// A number as the view's dialogs show it, by their "Hex numbers" option: "0x" and upper-case hex
// digits ("0x1F"), or decimal ("31").
[[nodiscard]] std::u16string FormatDlgNumber(std::uint64_t value, bool hex);

} // namespace HEXVIEW::INTERNAL
