#include "app/RollingCodeValue.h"

#include "platform/Text.h"

#include <cstdio>

namespace tarvix {

namespace {

constexpr std::string_view HexDigits = "0123456789abcdefABCDEF";
constexpr std::string_view IncrementCharacters = "-+0123456789";

bool onlyOf(std::string_view text, std::string_view allowed)
{
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

std::string hexText(const char* format, unsigned long long value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace

std::uint64_t RollingUnitMask(int family)
{
    return family == RollingWideFamily ? 0xFFFF : 0xFF;
}

int RollingUnitWidth(int family)
{
    return family == RollingWideFamily ? 16 : 8;
}

std::uint64_t RollingMaximum(int family, int count)
{
    std::uint64_t maximum = 0;
    for (int i = 0; i < count; ++i)
        maximum = (maximum << RollingUnitWidth(family)) + RollingUnitMask(family);
    return maximum;
}

std::optional<std::uint64_t> HexTextToU64(std::string_view text)
{
    const auto first = text.find_first_not_of('0');
    if (first == std::string_view::npos)
        return 0;
    text.remove_prefix(first);
    if (text.size() > 16)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text)
        value = (value << 4) | static_cast<std::uint64_t>(hexValue(c));
    return value;
}

std::string_view RollingCodeErrorText(RollingCodeError error)
{
    switch (error) {
    case RollingCodeError::None:
        return {};
    case RollingCodeError::BadAddress:
        return "滚动码地址有误！";
    case RollingCodeError::BadValue:
    case RollingCodeError::WrongDirection:
        return "滚动码数据有误！";
    case RollingCodeError::BadIncrement:
        return "滚动码增量有误！";
    case RollingCodeError::AddressOutOfRange:
        return "滚动码地址超出范围！";
    case RollingCodeError::ValueOutOfRange:
        return "滚动码数据超出范围！";
    case RollingCodeError::IncrementOutOfRange:
        return "滚动码增量超出范围！";
    case RollingCodeError::IncrementZero:
        return "滚动码增量不能为0！";
    }
    return {};
}

RollingCodeCheck CheckRollingCode(const RollingCodeInput& input, const RollingCodeLimits& limits)
{
    const std::string_view addressText = trimmed(input.address);
    const std::string_view startText = trimmed(input.start);
    const std::string_view endText = trimmed(input.end);
    const std::string_view incrementText = trimmed(input.increment);

    RollingCodeCheck check;
    if (!onlyOf(addressText, HexDigits)) {
        check.error = RollingCodeError::BadAddress;
        return check;
    }
    if (!onlyOf(startText, HexDigits) || !onlyOf(endText, HexDigits)) {
        check.error = RollingCodeError::BadValue;
        return check;
    }
    if (!onlyOf(incrementText, IncrementCharacters)) {
        check.error = RollingCodeError::BadIncrement;
        return check;
    }

    const auto address = HexTextToU64(addressText);
    const auto start = HexTextToU64(startText);
    const auto end = HexTextToU64(endText);
    const int increment = leadingInt(incrementText);
    const int count = input.countChoice + 1;

    // The last address of the code must still be a program address; no sum may wrap.
    if (!address || *address < limits.lowestAddress || *address >= limits.endAddress
        || limits.endAddress - *address < static_cast<std::uint64_t>(count)) {
        check.error = RollingCodeError::AddressOutOfRange;
        return check;
    }
    const std::uint64_t maximum = RollingMaximum(limits.family, count);
    if (!start || !end || *start > maximum || *end > maximum) {
        check.error = RollingCodeError::ValueOutOfRange;
        return check;
    }
    if (increment > 127 || increment < -128) {
        check.error = RollingCodeError::IncrementOutOfRange;
        return check;
    }
    if (increment == 0) {
        check.error = RollingCodeError::IncrementZero;
        return check;
    }
    if ((increment > 0 && *start > *end) || (increment < 0 && *start < *end)) {
        check.error = RollingCodeError::WrongDirection;
        return check;
    }

    RollingCodeConfig& config = check.config;
    config.addressCount = static_cast<std::uint8_t>(count);
    config.startAddress = static_cast<std::uint32_t>(*address);
    const int width = RollingUnitWidth(limits.family);
    const std::uint64_t mask = RollingUnitMask(limits.family);
    for (int i = 0; i < 4; ++i) {
        config.startUnits[i] = static_cast<std::uint32_t>((*start >> (width * i)) & mask);
        config.endUnits[i] = static_cast<std::uint32_t>((*end >> (width * i)) & mask);
    }
    config.increment = static_cast<std::int8_t>(increment);
    return check;
}

std::string RollingValueRangeText(std::uint64_t maximum)
{
    return "范围 0x00~" + hexText("0x%llX", maximum);
}

std::string RollingAddressRangeText(std::uint32_t lowestAddress, std::uint32_t endAddress)
{
    return "范围 " + hexText("0x%04llX", lowestAddress) + "~" + hexText("0x%04llX", endAddress - 1u);
}

std::uint64_t RollingUnitsValue(const std::array<std::uint32_t, 4>& units, int family)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 4; ++i)
        value += static_cast<std::uint64_t>(units[i]) << (RollingUnitWidth(family) * i);
    return value;
}

} // namespace tarvix
