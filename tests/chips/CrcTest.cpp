#include "chips/Crc.h"
#include "support/CrcReference.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tarvix {
namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Bit-by-bit CRC-32/MPEG-2 (0x04C11DB7, init 0xFFFFFFFF, no reflection, no final XOR).
std::uint32_t referenceMpeg2(std::string_view text)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : text) {
        crc ^= static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

TEST(Crc, TablesHoldThePolynomials)
{
    static_assert(Crc32Table[0] == 0 && Crc32Table[1] == 0x04C11DB7u);
    static_assert(Crc16Table[0] == 0 && Crc16Table[1] == 0x1021u);
    EXPECT_EQ(Crc32Table[255], 0xB1F740B4u);
    EXPECT_EQ(Crc16Table[255], 0x1EF0u);
}

TEST(Crc, Crc32WordsFeedsEachWordHighestAddressFirst)
{
    ASSERT_EQ(referenceMpeg2("123456789"), 0x0376E6E7u); // published check value

    EXPECT_EQ(Crc32Words(bytesOf("abcd"), 0xFFFFFFFFu), referenceMpeg2("dcba"));
    EXPECT_EQ(Crc32Words(bytesOf("43218765"), 0xFFFFFFFFu), referenceMpeg2("12345678"));
    EXPECT_EQ(Crc32Words(bytesOf("\xFF\xFF\xFF\xFF"), 0xFFFFFFFFu), 0u);
}

TEST(Crc, Crc32WordsReadsWholeWordsAndChains)
{
    EXPECT_EQ(Crc32Words({}, 0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(Crc32Words(bytesOf("abc"), 0xFFFFFFFFu), 0xFFFFFFFFu);             // no whole word
    EXPECT_EQ(Crc32Words(bytesOf("abcdefg"), 0xFFFFFFFFu), Crc32Words(bytesOf("abcd"), 0xFFFFFFFFu));
    const auto first = Crc32Words(bytesOf("abcd"), 0xFFFFFFFFu);
    EXPECT_EQ(Crc32Words(bytesOf("abcdefgh"), 0xFFFFFFFFu), Crc32Words(bytesOf("efgh"), first));
}

TEST(Crc, Crc16BytesAndStepGiveXmodem)
{
    EXPECT_EQ(Crc16Bytes(bytesOf("123456789"), 0), 0x31C3); // published check value
    EXPECT_EQ(Crc16Bytes({}, 0x1234), 0x1234);
    EXPECT_EQ(Crc16Bytes(bytesOf("6789"), Crc16Bytes(bytesOf("12345"), 0)), 0x31C3);

    for (const std::string_view text : {std::string_view("123456789"), std::string_view("abc"),
                                        std::string_view("\x00\xFF\x80\x01", 4)}) {
        std::uint16_t crc = 0;
        for (const std::uint8_t byte : bytesOf(text))
            crc = Crc16Step(byte, 0x1021, crc);
        EXPECT_EQ(crc, Crc16Bytes(bytesOf(text), 0)) << text;
    }
}

// Eight bytes at a time must give what one byte at a time gives, whatever the length, the
// alignment of the data and the starting value.
TEST(Crc, SlicedRoutinesEqualTheByteTableRoutine)
{
    std::mt19937 random(15);
    std::vector<std::uint8_t> data(4096 + 8);
    for (auto& b : data) b = static_cast<std::uint8_t>(random());
    for (const std::size_t offset : {0, 1, 3}) {
        for (std::size_t length = 0; length <= 40; ++length) {
            const auto bytes = std::span<const std::uint8_t>(data).subspan(offset, length);
            for (const std::uint32_t start : {0xFFFFFFFFu, 0u, 0x12345678u}) {
                EXPECT_EQ(Crc32Words(bytes, start), test::referenceCrc32Words(bytes, start)) << offset << ' ' << length;
                const auto start16 = static_cast<std::uint16_t>(start);
                EXPECT_EQ(Crc16Bytes(bytes, start16), test::referenceCrc16Bytes(bytes, start16)) << offset << ' ' << length;
            }
        }
    }
    const auto whole = std::span<const std::uint8_t>(data).first(4096);
    EXPECT_EQ(Crc32Words(whole, Crc32Start), test::referenceCrc32Words(whole, Crc32Start));
    EXPECT_EQ(Crc16Bytes(whole, 0), test::referenceCrc16Bytes(whole, 0));
}

} // namespace
} // namespace tarvix
