#include "hexview/core/HexNumbers.h"

#include <charconv>
#include <limits>
#include <string>

namespace HEXVIEW {
namespace {

template <class Ch, class T>
std::optional<T> ParseInteger(std::basic_string_view<Ch> text, int base)
{
    if (base != 0 && (base < 2 || base > 36))
        return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    if constexpr (std::is_signed_v<T>) {
        if (!text.empty() && text[0] == Ch('-')) {
            negative = true;
            i = 1;
        }
    }
    const std::size_t start = i;
    const bool prefix = HasHexPrefix(text.substr(i));
    if (base == 0)
        base = prefix ? 16 : 10;
    if (base == 16 && prefix)
        i += 2;

    // The limit of a negative value is one more than the largest positive one.
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    const auto b = static_cast<std::uint64_t>(base);
    const std::uint64_t q = limit / b;
    const std::uint64_t r = limit % b;
    std::uint64_t value = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const std::uint64_t d = DigitValue(static_cast<char32_t>(text[i]));
        if (d >= b)
            break;
        if (value < q || (value == q && d <= r))
            value = value * b + d;
        else
            overflow = true; // the remaining digits are still read past
    }
    if (i == start || overflow)
        return std::nullopt;
    // Wraps as intended: -2^(n-1) is the magnitude 2^(n-1) negated.
    return static_cast<T>(negative ? ~value + 1 : value);
}

bool EqualsNoCase(char16_t ch, char lower)
{
    return ch == static_cast<char16_t>(lower) || ch == static_cast<char16_t>(lower - 'a' + 'A');
}

// The text starts with word, ASCII letters compared without case.
bool StartsWithNoCase(std::u16string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char w = word[i];
        if (w >= 'a' && w <= 'z' ? !EqualsNoCase(text[i], w) : text[i] != static_cast<char16_t>(w))
            return false;
    }
    return true;
}

bool IsRunChar(char16_t ch)
{
    return (ch < 0x80 && DigitValue(ch) != 255) || ch == u'_';
}

template <class T>
T MakeNaN(bool negative, bool signalling)
{
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    constexpr int kBits = sizeof(T) * 8;
    constexpr int kMantissa = std::numeric_limits<T>::digits - 1;
    constexpr Bits exponent = ((Bits{1} << (kBits - 1 - kMantissa)) - 1) << kMantissa;
    Bits bits = exponent | (signalling ? Bits{1} : Bits{1} << (kMantissa - 1));
    if (negative)
        bits |= Bits{1} << (kBits - 1);
    return std::bit_cast<T>(bits);
}

// "nan" with an optional "(run)"; the run counts only when closed by ')'.
template <class T>
std::optional<T> ParseNaN(std::u16string_view text, bool negative)
{
    if (!StartsWithNoCase(text, "nan"))
        return std::nullopt;
    bool signalling = false;
    if (text.size() > 3 && text[3] == u'(') {
        std::size_t end = 4;
        while (end < text.size() && IsRunChar(text[end]))
            ++end;
        if (end < text.size() && text[end] == u')') {
            const std::u16string_view run = text.substr(4, end - 4);
            if (run.size() == 3 && StartsWithNoCase(run, "ind"))
                negative = true;
            else if (run.size() == 4 && StartsWithNoCase(run, "snan"))
                signalling = true;
        }
    }
    return MakeNaN<T>(negative, signalling);
}

bool IsNumberChar(char16_t ch)
{
    return (ch < 0x80 && DigitValue(ch) != 255) || ch == u'.' || ch == u'+' || ch == u'-';
}

template <class T>
std::optional<T> ParseFloat(std::u16string_view text, FloatFormat format)
{
    std::chars_format fmt{};
    switch (format) {
    case FloatFormat::Scientific: fmt = std::chars_format::scientific; break;
    case FloatFormat::Fixed: fmt = std::chars_format::fixed; break;
    case FloatFormat::General: fmt = std::chars_format::general; break;
    case FloatFormat::Hex: fmt = std::chars_format::hex; break;
    default: return std::nullopt;
    }
    bool negative = false;
    if (!text.empty() && text[0] == u'-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    if (text[0] == u'i' || text[0] == u'I') {
        if (!StartsWithNoCase(text, "inf"))
            return std::nullopt;
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    if (text[0] == u'n' || text[0] == u'N')
        return ParseNaN<T>(text, negative);

    if (format == FloatFormat::Hex && HasHexPrefix(text))
        text.remove_prefix(2);
    // The number starts with a digit of its base or a point; anything else (a second sign, a
    // letter that would read as "inf") is no number.
    if (text.empty())
        return std::nullopt;
    const bool startsWell = text[0] == u'.'
        || (text[0] < 0x80 && DigitValue(text[0]) < (format == FloatFormat::Hex ? 16 : 10));
    if (!startsWell)
        return std::nullopt;

    // The number lies within the leading ASCII run; from_chars reads it exactly.
    std::string narrow;
    for (const char16_t ch : text) {
        if (!IsNumberChar(ch))
            break;
        narrow.push_back(static_cast<char>(ch));
    }
    // An exponent is its letter, at most one sign and digits. from_chars reads "p+-4" in hex as
    // an exponent of -4: a sign run after the letter makes no exponent, and the number ends there.
    const auto isSign = [](char c) { return c == '+' || c == '-'; };
    const std::size_t letter = narrow.find_first_of(format == FloatFormat::Hex ? "pP" : "eE");
    if (letter != std::string::npos && letter + 2 < narrow.size() && isSign(narrow[letter + 1])
        && isSign(narrow[letter + 2]))
        narrow.resize(letter);
    T value{};
    const auto [ptr, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value, fmt);
    if (ec != std::errc{})
        return std::nullopt; // no number, beyond the largest finite value, or rounded to zero
    return negative ? -value : value;
}

} // namespace

template <ParsedInteger T>
std::optional<T> ParseNumber(std::u16string_view text, int base) noexcept
{
    return ParseInteger<char16_t, T>(text, base);
}

template std::optional<std::int8_t> ParseNumber<std::int8_t>(std::u16string_view, int) noexcept;
template std::optional<std::uint8_t> ParseNumber<std::uint8_t>(std::u16string_view, int) noexcept;
template std::optional<std::int16_t> ParseNumber<std::int16_t>(std::u16string_view, int) noexcept;
template std::optional<std::uint16_t> ParseNumber<std::uint16_t>(std::u16string_view, int) noexcept;
template std::optional<std::int32_t> ParseNumber<std::int32_t>(std::u16string_view, int) noexcept;
template std::optional<std::uint32_t> ParseNumber<std::uint32_t>(std::u16string_view, int) noexcept;
template std::optional<std::int64_t> ParseNumber<std::int64_t>(std::u16string_view, int) noexcept;
template std::optional<std::uint64_t> ParseNumber<std::uint64_t>(std::u16string_view, int) noexcept;

std::optional<std::uint32_t> ParseNumber(std::string_view text, int base) noexcept
{
    return ParseInteger<char, std::uint32_t>(text, base);
}

template <std::floating_point T>
    requires std::same_as<T, float> || std::same_as<T, double>
std::optional<T> ParseNumber(std::u16string_view text, FloatFormat format) noexcept
{
    try {
        return ParseFloat<T>(text, format);
    } catch (...) {
        return std::nullopt; // the copy of a very long text could not be made
    }
}

template std::optional<float> ParseNumber<float>(std::u16string_view, FloatFormat) noexcept;
template std::optional<double> ParseNumber<double>(std::u16string_view, FloatFormat) noexcept;

} // namespace HEXVIEW
