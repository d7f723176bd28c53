// The hex view's number reading (ParseNumber) against plain references: integers of every type
// and base by their documented rule, decimal and hexadecimal floating-point text against the C
// library's correctly rounded strtod. The input picks the base and the text (16-bit units, so non-ASCII
// characters appear too).
#include "FuzzSupport.h"

#include "hexview/core/HexNumbers.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tarvix::fuzz {
namespace {

// The integer rule, step by step with a wide accumulator.
template <class T>
std::optional<T> referenceInteger(std::u16string_view text, int base)
{
    if (base != 0 && (base < 2 || base > 36)) return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    if (std::is_signed_v<T> && !text.empty() && text[0] == u'-') {
        negative = true;
        i = 1;
    }
    const std::size_t start = i;
    const bool prefix = text.size() >= i + 2 && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X');
    if (base == 0) base = prefix ? 16 : 10;
    if (base == 16 && prefix) i += 2;
    unsigned __int128 value = 0;
    const unsigned __int128 limit = static_cast<unsigned __int128>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        int d = 99;
        if (c >= u'0' && c <= u'9') d = c - u'0';
        else if (c >= u'a' && c <= u'z') d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'Z') d = c - u'A' + 10;
        if (d >= base) break;
        if (!overflow) value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        if (value > limit) overflow = true;
    }
    if (i == start || overflow) return std::nullopt;
    const auto magnitude = static_cast<std::uint64_t>(value);
    return static_cast<T>(negative ? ~magnitude + 1 : magnitude);
}

template <class T>
void checkInteger(std::u16string_view text, int base)
{
    FUZZ_CHECK(HEXVIEW::ParseNumber<T>(text, base) == referenceInteger<T>(text, base));
}

bool sameValue(double a, double b)
{
    return std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0;
}

// Decimal text without letters but 'e': what strtod reads is the whole rule there.
void checkDecimal(std::u16string_view text)
{
    std::string narrow;
    for (const char16_t c : text) {
        if (c >= 0x80 || std::strchr("0123456789.eE+-", static_cast<char>(c)) == nullptr) break;
        narrow.push_back(static_cast<char>(c));
    }
    if (narrow.size() != text.size() || narrow.empty()) return;
    const bool negative = narrow[0] == '-';
    const char first = narrow.size() > (negative ? 1u : 0u) ? narrow[negative ? 1 : 0] : '\0';
    if (first != '.' && (first < '0' || first > '9')) return;
    errno = 0;
    char* end = nullptr;
    const double expected = std::strtod(narrow.c_str(), &end);
    const bool consumed = end != narrow.c_str() && !(end == narrow.c_str() + (negative ? 1 : 0));
    const auto parsed = HEXVIEW::ParseNumber<double>(text, HEXVIEW::FloatFormat::General);
    if (!consumed) {
        FUZZ_CHECK(!parsed);
        return;
    }
    const bool overflow = std::isinf(expected);
    const bool underflow = expected == 0 && errno == ERANGE;
    if (overflow || underflow) {
        FUZZ_CHECK(!parsed);
        return;
    }
    FUZZ_CHECK(parsed && sameValue(*parsed, expected));
}

// Hexadecimal text of digits, point, 'p' and signs: the C library reads it after "0x".
void checkHex(std::u16string_view text)
{
    std::string narrow;
    for (const char16_t c : text) {
        if (c >= 0x80 || std::strchr("0123456789abcdefABCDEF.pP+-", static_cast<char>(c)) == nullptr) break;
        narrow.push_back(static_cast<char>(c));
    }
    if (narrow.size() != text.size() || narrow.empty()) return;
    const bool negative = narrow[0] == '-';
    const std::string digits = narrow.substr(negative ? 1 : 0);
    if (digits.empty() || (digits[0] != '.' && !std::isxdigit(static_cast<unsigned char>(digits[0])))) return;
    const std::string prefixed = (negative ? "-0x" : "0x") + digits;
    errno = 0;
    char* end = nullptr;
    const double expected = std::strtod(prefixed.c_str(), &end);
    // Only "0" read: no hexadecimal number after the prefix.
    const bool consumed = end > prefixed.c_str() + (negative ? 3 : 2);
    const auto parsed = HEXVIEW::ParseNumber<double>(text, HEXVIEW::FloatFormat::Hex);
    if (!consumed || std::isinf(expected) || (expected == 0 && errno == ERANGE)) {
        FUZZ_CHECK(!parsed);
        return;
    }
    FUZZ_CHECK(parsed && sameValue(*parsed, expected));
}

} // namespace
} // namespace tarvix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix::fuzz;
    Input input(data, size);
    const int base = static_cast<int>(input.byte()) % 40;
    const bool wide = input.byte() & 1;
    std::u16string text;
    const auto rest = input.rest();
    if (wide) {
        for (std::size_t i = 0; i + 1 < rest.size(); i += 2) text.push_back(static_cast<char16_t>(rest[i] | rest[i + 1] << 8));
    } else {
        for (const std::uint8_t b : rest) text.push_back(b);
    }

    checkInteger<std::int8_t>(text, base);
    checkInteger<std::uint8_t>(text, base);
    checkInteger<std::int16_t>(text, base);
    checkInteger<std::uint16_t>(text, base);
    checkInteger<std::int32_t>(text, base);
    checkInteger<std::uint32_t>(text, base);
    checkInteger<std::int64_t>(text, base);
    checkInteger<std::uint64_t>(text, base);
    if (!wide) {
        const std::string_view narrow = input.restText();
        FUZZ_CHECK(HEXVIEW::ParseNumber(narrow, base) == referenceInteger<std::uint32_t>(text, base));
    }

    checkDecimal(text);
    checkHex(text);
    for (const auto format : {HEXVIEW::FloatFormat::Scientific, HEXVIEW::FloatFormat::Fixed,
                              HEXVIEW::FloatFormat::General, HEXVIEW::FloatFormat::Hex}) {
        const auto d = HEXVIEW::ParseNumber<double>(text, format);
        const auto f = HEXVIEW::ParseNumber<float>(text, format);
        FUZZ_CHECK(!d || !std::isfinite(*d) || std::abs(*d) <= std::numeric_limits<double>::max());
        (void)f;
    }
    return 0;
}
