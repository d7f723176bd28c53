#include "chips/HexText.h"

namespace tarvix {

namespace {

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
        const unsigned digit = kHexDigitValue[static_cast<unsigned char>(field[i])];
        if (digit == kNotHexDigit) break;
        value = (value << 4) | digit;
    }
    return value;
}

// Look-ups do not vectorise: GCC's attempt spills every byte through the stack and runs at a
// third of the plain loop's speed.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-vectorize")))
#endif
void readHexBytes(std::string_view line, std::size_t pos, std::span<std::uint8_t> out)
{
    // Restricted pointers: a byte stored cannot change the text or the digit table, so the
    // loop need not read them again after each store.
    const auto* __restrict text = reinterpret_cast<const unsigned char*>(line.data() + pos);
    std::uint8_t* __restrict bytes = out.data();
    const std::size_t count = out.size();
    // Bytes are stored as they are decoded; the flag tells afterwards whether every field was
    // two plain digits, which is all but never not the case.
    unsigned odd = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned hi = kHexDigitValue[text[2 * i]];
        const unsigned lo = kHexDigitValue[text[2 * i + 1]];
        odd |= hi | lo;
        bytes[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    if (odd & kNotHexDigit) {
        for (std::size_t i = 0; i < count; ++i) bytes[i] = readHexByte(line, pos + 2 * i);
    }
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
