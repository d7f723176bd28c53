#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chips/RecordLines.h"
#include "chips/SRecordReader.h"
#include "support/RecordingSinks.h"

namespace tarvix {
namespace {

constexpr std::uint32_t kAbovBase = 0xE000;

TEST(SRecordReader, StoresS1DataRelativeToTheProgramBase)
{
    std::vector<std::uint8_t> rom(0x20, 0xFF);
    SRecordReader reader(rom, kAbovBase);
    EXPECT_EQ(reader.parseLine("S00600004844521B"), RecordResult::Continue);
    EXPECT_EQ(reader.parseLine("S113E000101112131415161718191A1B1C1D1E1F00"), RecordResult::Continue);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(rom[i], 0x10 + i);
    EXPECT_EQ(rom[16], 0xFF);
    // A count below 4 holds no data and stores nothing, whatever its address.
    EXPECT_EQ(reader.parseLine("S1030000FC"), RecordResult::Continue);
    EXPECT_EQ(reader.parseLine("S903E0001C"), RecordResult::End);
}

TEST(SRecordReader, SkipsOtherTypesAndOnlyS9EndsTheImage)
{
    std::vector<std::uint8_t> rom(0x10, 0xFF);
    SRecordReader reader(rom, kAbovBase);
    for (const char* line : {"S2080000E00011223388", "S3090000E0001122334466", "S5030001FB", "S70500000000FA",
                             "S804000000FB"})
        EXPECT_EQ(reader.parseLine(line), RecordResult::Continue) << line;
    EXPECT_EQ(rom, std::vector<std::uint8_t>(0x10, 0xFF));
}

TEST(SRecordReader, RefusesLinesThatAreNoRecordsOrTooShort)
{
    std::vector<std::uint8_t> rom(0x10, 0xFF);
    SRecordReader reader(rom, kAbovBase);
    for (const char* line : {"", " S903E0001C", "s903E0001C", "S9", "S105E0", "S105E01011"})
        EXPECT_EQ(reader.parseLine(line), RecordResult::RefusedInvalid) << '"' << line << '"';
    EXPECT_EQ(rom, std::vector<std::uint8_t>(0x10, 0xFF));
}

TEST(SRecordReader, RefusesDataOutsideTheProgramArea)
{
    std::vector<std::uint8_t> rom(0x10, 0xFF);
    SRecordReader reader(rom, kAbovBase);
    EXPECT_EQ(reader.parseLine("S1050000112200"), RecordResult::RefusedRange) << "below the base";
    EXPECT_EQ(reader.parseLine("S105DFFF112200"), RecordResult::RefusedRange) << "starts one below the base";
    EXPECT_EQ(reader.parseLine("S105E00F112200"), RecordResult::RefusedRange) << "runs one past the end";
    EXPECT_EQ(reader.parseLine("S105FFFF112200"), RecordResult::RefusedRange) << "far past the end";
    EXPECT_EQ(rom, std::vector<std::uint8_t>(0x10, 0xFF));
    EXPECT_EQ(reader.parseLine("S105E00E112200"), RecordResult::Continue) << "ends on the last byte";
    EXPECT_EQ(rom[0x0F], 0x22);
}

TEST(SRecordReader, ReadsAFileUpToS9)
{
    auto lines = TextLineReader::fromFile(std::string(TARVIX_FIXTURES) + "/abov_small.s19");
    ASSERT_TRUE(lines.has_value());
    std::vector<std::uint8_t> rom(0x20, 0xFF);
    SRecordReader reader(rom, kAbovBase);
    test::RecordingMessageSink sink;
    EXPECT_EQ(readRecordLines(*lines, reader, sink), RecordResult::End);
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(rom[0x00], 0x10);
    EXPECT_EQ(rom[0x10], 0x55);
    EXPECT_EQ(rom[0x11], 0xAA);
    EXPECT_EQ(rom[0x12], 0xFF);
}

} // namespace
} // namespace tarvix
