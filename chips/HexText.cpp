#include "chips/HexText.h"

namespace tarvix {

namespace {

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

std::uint32_t readHexField(std::string_view line, std::size_t pos, std::size_t width)
{
    if (pos >= line.size()) return 0;
    std::string_view field = line.substr(pos, width);
    std::size_t i = 0;
    while (i < field.size() && isBlank(field[i])) ++i;
    std::uint32_t value = 0;
    for (; i < field.size(); ++i) {
        const int digit = hexDigitValue(field[i]);
        if (digit < 0) break;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

void appendHex(std::string& out, std::uint64_t value, int minDigits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char text[16];
    int n = 0;
    do {
        text[n++] = kDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    for (int pad = n; pad < minDigits; ++pad) out.push_back('0');
    while (n > 0) out.push_back(text[--n]);
}

} // namespace tarvix
