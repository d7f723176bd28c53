#pragma once
// Reading and checking what the user typed into the rolling-code dialog, without a window.
#include "chips/JobSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvix {

// Family 10 numbers its program in 16-bit words, so its code is cut into 16-bit units.
inline constexpr int RollingWideFamily = 10;

// Mask of one rolling-code unit: 0xFFFF for the 16-bit family, else 0xFF.
std::uint64_t RollingUnitMask(int family);
int RollingUnitWidth(int family); // 16 or 8 bits

// The largest code that `count` units hold: 2^(width * count) - 1 (0 for no unit).
std::uint64_t RollingMaximum(int family, int count);

// Hexadecimal digits to a number; empty text is 0. Leading zeros are free, but more than 16
// significant digits do not fit and give nothing. The caller has checked the characters.
std::optional<std::uint64_t> HexTextToU64(std::string_view text);

// What the user entered, texts as typed (outer white space allowed).
struct RollingCodeInput {
    std::string address;
    std::string start;
    std::string end;
    std::string increment;
    int countChoice = 0; // 0..3: one to four addresses
};

// The chip's program addresses and the code's unit width.
struct RollingCodeLimits {
    std::uint32_t lowestAddress = 0;
    std::uint64_t endAddress = 0; // highest program address + 1
    int family = 0;
};

// Why the input was refused, in the order the checks run.
enum class RollingCodeError {
    None,
    BadAddress,        // "滚动码地址有误！"
    BadValue,          // "滚动码数据有误！"
    BadIncrement,      // "滚动码增量有误！"
    AddressOutOfRange, // "滚动码地址超出范围！"
    ValueOutOfRange,   // "滚动码数据超出范围！"
    IncrementOutOfRange, // "滚动码增量超出范围！"
    IncrementZero,     // "滚动码增量不能为0！"
    WrongDirection,    // "滚动码数据有误！": the increment moves away from the end value
};

// The message a refusal shows (caption "警告").
std::string_view RollingCodeErrorText(RollingCodeError error);

struct RollingCodeCheck {
    RollingCodeError error = RollingCodeError::None;
    RollingCodeConfig config; // filled only when error is None
};

// Runs the checks in order and, when all pass, builds the record: the values cut into units,
// least significant first, and the increment as a signed byte.
RollingCodeCheck CheckRollingCode(const RollingCodeInput& input, const RollingCodeLimits& limits);

// "范围 0x00~0x" and the maximum in upper-case hexadecimal.
std::string RollingValueRangeText(std::uint64_t maximum);
// "范围 0xLLLL~0xHHHH" over the program addresses.
std::string RollingAddressRangeText(std::uint32_t lowestAddress, std::uint32_t endAddress);
// The value the record's units make, for showing it again.
std::uint64_t RollingUnitsValue(const std::array<std::uint32_t, 4>& units, int family);

} // namespace tarvix
