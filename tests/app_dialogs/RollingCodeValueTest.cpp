// Reading and checking rolling-code input without a window: hexadecimal reading that never
// wraps, the checks in their order, and the record the accepted input makes.
#include "app/RollingCodeValue.h"

#include <gtest/gtest.h>

namespace tarvix {
namespace {

TEST(RollingCodeValue, HexTextReadsSixteenSignificantDigitsAndRefusesMore)
{
    EXPECT_EQ(HexTextToU64(""), 0u);
    EXPECT_EQ(HexTextToU64("000"), 0u);
    EXPECT_EQ(HexTextToU64("abcDEF"), 0xABCDEFu);
    EXPECT_EQ(HexTextToU64("00000000000000000000FF"), 0xFFu); // leading zeros are free
    EXPECT_EQ(HexTextToU64("FFFFFFFFFFFFFFFF"), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(HexTextToU64("10000000000000000"), std::nullopt); // would wrap to 0
}

TEST(RollingCodeValue, MaximumAndRangeTexts)
{
    EXPECT_EQ(RollingMaximum(51, 0), 0u);
    EXPECT_EQ(RollingValueRangeText(RollingMaximum(51, 1)), "范围 0x00~0xFF");
    EXPECT_EQ(RollingValueRangeText(RollingMaximum(51, 2)), "范围 0x00~0xFFFF");
    EXPECT_EQ(RollingValueRangeText(RollingMaximum(51, 4)), "范围 0x00~0xFFFFFFFF");
    EXPECT_EQ(RollingValueRangeText(RollingMaximum(10, 2)), "范围 0x00~0xFFFFFFFF");
    EXPECT_EQ(RollingAddressRangeText(0x100, 0x500), "范围 0x0100~0x04FF");
    EXPECT_EQ(RollingAddressRangeText(0, 0x10000), "范围 0x0000~0xFFFF");
}

struct CheckCase {
    const char* name;
    RollingCodeInput input;
    RollingCodeError error;
};

TEST(RollingCodeValue, ChecksRunInOrderAndNeverLetAWrappedValuePass)
{
    using E = RollingCodeError;
    // Program addresses 0x100..0x4FF, 8-bit units.
    const RollingCodeLimits limits{0x100, 0x500, 51};
    const CheckCase cases[] = {
        {"address character before every other fault", {"10G", "XX", "1", "a", 0}, E::BadAddress},
        {"blank inside a value", {"100", "1 2", "20", "1", 0}, E::BadValue},
        {"end value character", {"100", "12", "0x20", "1", 0}, E::BadValue},
        {"increment character", {"100", "1", "2", "1.5", 0}, E::BadIncrement},
        {"below the first address", {"FF", "1", "2", "1", 0}, E::AddressOutOfRange},
        {"last address past the program", {"4FF", "1", "2", "1", 1}, E::AddressOutOfRange},
        {"address beyond 64 bits", {"10000000000000100", "1", "2", "1", 0}, E::AddressOutOfRange},
        {"address before value range", {"FF", "1FF", "2", "1", 0}, E::AddressOutOfRange},
        {"start above one unit", {"100", "100", "1", "1", 0}, E::ValueOutOfRange},
        {"end beyond 64 bits", {"100", "1", "10000000000000005", "1", 3}, E::ValueOutOfRange},
        {"increment above 127", {"100", "1", "2", "200", 0}, E::IncrementOutOfRange},
        {"increment below -128", {"100", "2", "1", "-129", 0}, E::IncrementOutOfRange},
        {"increment 0", {"100", "1", "2", "0", 0}, E::IncrementZero},
        {"empty increment reads as 0", {"100", "1", "2", "", 0}, E::IncrementZero},
        {"counting down towards a higher end", {"100", "10", "20", "-1", 0}, E::WrongDirection},
        {"counting up towards a lower end", {"100", "20", "10", "1", 0}, E::WrongDirection},
        {"last address is the last program address", {" 4FF ", "1", "2", "+5", 0}, E::None},
        {"empty values read as 0", {"100", "", "", "1", 0}, E::None},
        {"leading zeros beyond sixteen digits", {"100", "00000000000000000000FF", "FF", "1", 0}, E::None},
        {"counting down", {"4FC", "FFFFFFFF", "0", "-128", 3}, E::None},
    };
    for (const CheckCase& c : cases)
        EXPECT_EQ(CheckRollingCode(c.input, limits).error, c.error) << c.name;
}

TEST(RollingCodeValue, TheRecordCutsValuesIntoUnits)
{
    const auto down = CheckRollingCode({"200", "1234", "0", "-3", 1}, {0x100, 0x500, 51});
    ASSERT_EQ(down.error, RollingCodeError::None);
    EXPECT_EQ(down.config.addressCount, 2);
    EXPECT_EQ(down.config.startAddress, 0x200u);
    EXPECT_EQ(down.config.startUnits, (std::array<std::uint32_t, 4>{0x34, 0x12, 0, 0}));
    EXPECT_EQ(down.config.endUnits, (std::array<std::uint32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(down.config.increment, -3);

    const auto wide = CheckRollingCode({"0", "12345678", "FFFFFFFF", "127", 1}, {0, 0x400, 10});
    ASSERT_EQ(wide.error, RollingCodeError::None);
    EXPECT_EQ(wide.config.startUnits, (std::array<std::uint32_t, 4>{0x5678, 0x1234, 0, 0}));
    EXPECT_EQ(wide.config.endUnits, (std::array<std::uint32_t, 4>{0xFFFF, 0xFFFF, 0, 0}));
    EXPECT_EQ(wide.config.increment, 127);
    EXPECT_EQ(RollingUnitsValue(wide.config.startUnits, 10), 0x12345678u);
    EXPECT_EQ(RollingUnitsValue(down.config.startUnits, 51), 0x1234u);
}

} // namespace
} // namespace tarvix
