#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace HEXVIEW::INTERNAL {

// The bytes that hex text stands for: pairs of digits (either case) from the current position,
// a last single digit alone ("ABC" gives AB 0C). With a wildcard character (not 0), the wildcard
// where a byte starts gives its own value (0x3F for '?'); inside a pair the digit scan stops at
// it ("A?" gives 0A). Empty text gives no bytes; text with any other character gives nothing.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> HexTextToBytes(std::u16string_view text, char wildcard = 0);

} // namespace HEXVIEW::INTERNAL
