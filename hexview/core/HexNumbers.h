#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

// Numbers as the view and its dialogs read them from the user (or a template file), and the
// byte order of typed values. None of these keeps state or reports an error itself: a failed
// parse is an empty result, and the caller says what it means.
namespace HEXVIEW {

// The digit value of a character: '0'..'9' give 0..9, 'A'..'Z' and 'a'..'z' give 10..35, every
// other character 255. The whole character is looked at, so U+0131 is no digit although its
// low byte is '1'.
[[nodiscard]] constexpr std::uint8_t DigitValue(char32_t ch) noexcept
{
    constexpr auto table = [] {
        std::array<std::uint8_t, 256> t{};
        t.fill(255);
        for (int i = 0; i < 10; ++i)
            t['0' + i] = static_cast<std::uint8_t>(i);
        for (int i = 0; i < 26; ++i) {
            t['A' + i] = static_cast<std::uint8_t>(10 + i);
            t['a' + i] = static_cast<std::uint8_t>(10 + i);
        }
        return t;
    }();
    return ch < table.size() ? table[ch] : 255;
}

// True when the text has at least two characters and begins with "0x" or "0X".
template <class Ch>
[[nodiscard]] constexpr bool HasHexPrefix(std::basic_string_view<Ch> text) noexcept
{
    return text.size() >= 2 && text[0] == Ch('0') && (text[1] == Ch('x') || text[1] == Ch('X'));
}
[[nodiscard]] constexpr bool HasHexPrefix(std::u16string_view text) noexcept
{
    return HasHexPrefix<char16_t>(text);
}

// The integer types ParseNumber reads.
template <class T>
concept ParsedInteger = std::same_as<T, std::int8_t> || std::same_as<T, std::uint8_t> || std::same_as<T, std::int16_t>
    || std::same_as<T, std::uint16_t> || std::same_as<T, std::int32_t> || std::same_as<T, std::uint32_t>
    || std::same_as<T, std::int64_t> || std::same_as<T, std::uint64_t>;

// Integers. base 0 reads a "0x"/"0X" prefix as hexadecimal and anything else as decimal; base 16
// skips such a prefix; other bases (2..36) take none. Signed types take one leading '-',
// unsigned ones no sign; no '+' and no leading blanks. Reading stops at the first character that
// is no digit of the base and the rest is ignored ("12ab" in base 10 is 12). Empty when no digit
// (beyond the sign) was read, when the value does not fit the type, or for a base other than 0
// and 2..36. A prefix alone reads 0.
template <ParsedInteger T>
[[nodiscard]] std::optional<T> ParseNumber(std::u16string_view text, int base = 0) noexcept;

// The same rules for unsigned 32-bit numbers in 8-bit text (template files).
[[nodiscard]] std::optional<std::uint32_t> ParseNumber(std::string_view text, int base = 0) noexcept;

enum class FloatFormat : std::uint8_t {
    Scientific = 1, // an exponent is required
    Fixed = 2,      // no exponent is read
    General = 3,
    Hex = 4,        // optional "0x" prefix, hexadecimal digits, 'p' exponent in powers of two
};

// Floating-point numbers: an optional '-', then "inf"/"infinity", "nan" with an optional
// "(run)" of letters, digits and '_' ("(ind)" sets the sign, "(snan)" gives a signalling NaN),
// or digits with an optional point and exponent as the format says. The value is the exact
// value of the text rounded to the nearest, ties to even. Empty for text that is no number in
// the format, for a value beyond the largest finite one and for a nonzero value that rounds to
// zero; subnormal results are valid. Trailing text is ignored.
template <std::floating_point T>
    requires std::same_as<T, float> || std::same_as<T, double>
[[nodiscard]] std::optional<T> ParseNumber(std::u16string_view text, FloatFormat format = FloatFormat::General) noexcept;

// The value with its bytes in reverse order; floating-point values are swapped as their bit
// patterns, so two swaps give back every pattern, NaNs included.
template <class T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, bool> && (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8))
[[nodiscard]] constexpr T SwapByteOrder(T value) noexcept
{
    if constexpr (sizeof(T) == 1) {
        return value;
    } else if constexpr (std::is_floating_point_v<T>) {
        using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        return std::bit_cast<T>(SwapByteOrder(std::bit_cast<Bits>(value)));
    } else {
        using U = std::make_unsigned_t<T>;
        const U u = static_cast<U>(value);
        if constexpr (sizeof(T) == 2)
            return static_cast<T>(__builtin_bswap16(u));
        else if constexpr (sizeof(T) == 4)
            return static_cast<T>(__builtin_bswap32(u));
        else
            return static_cast<T>(__builtin_bswap64(u));
    }
}

} // namespace HEXVIEW
