#include "chips/families/tenx/TenxHexReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 1024 program words (2048 bytes) and 8 option words (16 bytes), the layout of the fixtures.
struct Areas {
    explicit Areas(std::size_t optionBytes = 16) : option(optionBytes, 0xEE) {}
    Bytes program = Bytes(2048, 0xEE);
    Bytes option;
    TenxHexReader reader() { return TenxHexReader(program, option, 1024); }
};

TEST(TenxHexReader, AddressesCountWordsAndOptionWordsLieAboveTheProgram)
{
    Areas a;
    auto reader = a.reader();
    EXPECT_EQ(reader.parseLine(":1000100000112233445566778899AABBCCDDEEFFE8"), RecordResult::Continue);
    EXPECT_EQ(reader.parseLine(":10040000FF3FFF1F0000000000000000123456787C"), RecordResult::Continue);
    EXPECT_EQ(reader.parseLine(":00000001FF"), RecordResult::End);

    EXPECT_EQ(Bytes(a.program.begin() + 0x20, a.program.begin() + 0x30),
              (Bytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}));
    EXPECT_EQ(a.program[0x1F], 0xEE);
    EXPECT_EQ(a.program[0x30], 0xEE);
    EXPECT_EQ(a.option, (Bytes{0xFF, 0x3F, 0xFF, 0x1F, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78}));
}

// The size check admits up to 64 words above the program; what lies beyond the option area
// is dropped, byte by byte.
TEST(TenxHexReader, SizeCheckAndRouting)
{
    struct Case {
        const char* name;
        const char* line;
        RecordResult result;
        std::size_t optionBytes;
        std::vector<std::pair<std::size_t, std::uint8_t>> program, option; // bytes that change
    };
    const Case cases[] = {
        {"last admitted word, beyond the options: ignored", ":02043F00AABB56", RecordResult::Continue, 16, {}, {}},
        {"one word more: refused", ":02044000AABB55", RecordResult::RefusedCapacity, 16, {}, {}},
        {"option word 1", ":02040100000AEF", RecordResult::Continue, 16, {}, {{2, 0x00}, {3, 0x0A}}},
        {"across the end of the program",
         ":0803FE00010203040506070800",
         RecordResult::Continue,
         16,
         {{2044, 1}, {2045, 2}, {2046, 3}, {2047, 4}},
         {{0, 5}, {1, 6}, {2, 7}, {3, 8}}},
        {"one digit short of its data",
         ":08040600010203040506070",
         RecordResult::RefusedInvalid,
         16,
         {},
         {}},
        {"across the end of the option area",
         ":080406000102030405060708F0",
         RecordResult::Continue,
         16,
         {},
         {{12, 1}, {13, 2}, {14, 3}, {15, 4}}},
        {"no option area: option records dropped", ":02040000AABB56", RecordResult::Continue, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Areas a(c.optionBytes);
        Bytes program = a.program, option = a.option;
        for (const auto& [i, v] : c.program)
            program[i] = v;
        for (const auto& [i, v] : c.option)
            option[i] = v;
        EXPECT_EQ(a.reader().parseLine(c.line), c.result);
        EXPECT_EQ(a.program, program);
        EXPECT_EQ(a.option, option);
    }
}

TEST(TenxHexReader, SixteenByteRecordsFillAFortyEightByteOptionArea)
{
    Areas a(48);
    auto reader = a.reader();
    for (const char* line : {":10040000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFC", ":10040800FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF4",
                             ":10041000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFEC"})
        EXPECT_EQ(reader.parseLine(line), RecordResult::Continue);
    EXPECT_EQ(a.option, Bytes(48, 0xFF));
}

// Type 02 counts value x 16 words, type 04 value x 65536 words; both reach the size check.
TEST(TenxHexReader, ExtendedBasesCountWords)
{
    Areas a;
    auto reader = a.reader();
    EXPECT_EQ(reader.parseLine(":020000020040BC"), RecordResult::Continue);
    EXPECT_EQ(reader.tenxHexBase(), 0x400u);
    EXPECT_EQ(reader.parseLine(":02000000AABB99"), RecordResult::Continue);
    EXPECT_EQ(a.option[0], 0xAA) << "word 0x400 is option word 0";

    EXPECT_EQ(reader.parseLine(":020000021000EC"), RecordResult::Continue);
    EXPECT_EQ(reader.tenxHexBase(), 0x10000u);
    EXPECT_EQ(reader.parseLine(":02001000AABB89"), RecordResult::RefusedCapacity);
    EXPECT_EQ(reader.tenxHexBase(), 0u) << "a refusal drops the base";
}

// A base near the top of the 32-bit word range must not wrap past the size check.
TEST(TenxHexReader, HugeBaseIsRefusedNotWrapped)
{
    Areas a;
    auto reader = a.reader();
    EXPECT_EQ(reader.parseLine(":02000004FFFFFC"), RecordResult::Continue);
    EXPECT_EQ(reader.tenxHexBase(), 0xFFFF0000u);
    EXPECT_EQ(reader.parseLine(":10FFFF00000102030405060708090A0B0C0D0E0F00"), RecordResult::RefusedCapacity);
    EXPECT_EQ(a.program, Bytes(2048, 0xEE));
}

TEST(TenxHexReader, LinesThatAreNoRecordsAreRefused)
{
    for (const char* line : {"", " :00000001FF", "00000001FF", ":0000000", ":10000000AABB", ":02000002",
                             ":02000004"}) {
        SCOPED_TRACE(line);
        Areas a;
        auto reader = a.reader();
        EXPECT_EQ(reader.parseLine(":020000020040BC"), RecordResult::Continue);
        EXPECT_EQ(reader.parseLine(line), RecordResult::RefusedInvalid);
        EXPECT_EQ(reader.tenxHexBase(), 0u);
        EXPECT_EQ(a.program, Bytes(2048, 0xEE));
    }
}

TEST(TenxHexReader, OtherTypesAndWrongChecksumsPass)
{
    Areas a;
    auto reader = a.reader();
    EXPECT_EQ(reader.parseLine(":0400000300001234B3"), RecordResult::Continue);
    EXPECT_EQ(reader.parseLine(":0400000500001234B1"), RecordResult::Continue);
    EXPECT_EQ(reader.parseLine(":0100000011FF"), RecordResult::Continue) << "checksum not checked";
    EXPECT_EQ(a.program[0], 0x11);
    EXPECT_EQ(reader.parseLine(":0100002022FF"), RecordResult::Continue) << "type 0x20 is data too";
    EXPECT_EQ(a.program[0], 0x22);
}

} // namespace
} // namespace tarvix
