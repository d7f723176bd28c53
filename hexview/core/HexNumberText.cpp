#include "hexview/core/HexNumberText.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace HEXVIEW::INTERNAL {

std::u16string FormatDlgNumber(std::uint64_t value, bool hex)
{
    const unsigned base = hex ? 16 : 10;
    std::u16string digits;
    do {
        const auto d = static_cast<char16_t>(value % base);
        digits.push_back(d < 10 ? static_cast<char16_t>(u'0' + d) : static_cast<char16_t>(u'A' + d - 10));
        value /= base;
    } while (value != 0);
    std::reverse(digits.begin(), digits.end());
    return hex ? u"0x" + digits : digits;
}

std::u16string Printf(const char* format, ...)
{
    char text[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return std::u16string(text, text + std::strlen(text));
}

} // namespace HEXVIEW::INTERNAL
