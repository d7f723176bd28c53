#include "hexview/core/HexText.h"

#include "hexview/core/HexNumbers.h"

#include <algorithm>

namespace HEXVIEW::INTERNAL {
namespace {

int HexDigitValue(char16_t c)
{
    const int d = DigitValue(c);
    return d < 16 ? d : -1;
}

} // namespace

std::optional<std::vector<std::uint8_t>> HexTextToBytes(std::u16string_view text, char wildcard)
{
    const auto wild = static_cast<char16_t>(static_cast<unsigned char>(wildcard));
    const bool hasWildcard = wildcard != 0;
    for (const char16_t c : text) {
        if (HexDigitValue(c) < 0 && !(hasWildcard && c == wild))
            return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2 + 1);
    std::size_t i = 0;
    while (i < text.size()) {
        if (hasWildcard && text[i] == wild) {
            bytes.push_back(static_cast<std::uint8_t>(wild));
            ++i;
            continue;
        }
        const std::size_t take = std::min<std::size_t>(2, text.size() - i);
        // The pair's value is its leading digits; the first is always a digit here.
        int value = HexDigitValue(text[i]);
        if (take == 2 && HexDigitValue(text[i + 1]) >= 0)
            value = value * 16 + HexDigitValue(text[i + 1]);
        bytes.push_back(static_cast<std::uint8_t>(value));
        i += take;
    }
    return bytes;
}

} // namespace HEXVIEW::INTERNAL
