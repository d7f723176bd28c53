#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "chips/HexRecordReader.h"
#include "chips/ImageWriters.h"
#include "chips/RecordLines.h"
#include "chips/SaveFileSink.h"
#include "support/FakeFolder.h"
#include "support/RecordingSinks.h"

namespace tarvix {
namespace {

using test::StringSink;

std::vector<std::uint8_t> bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

std::string hexText(std::span<const std::uint8_t> data)
{
    StringSink sink;
    EXPECT_TRUE(WriteHexFile(data, sink));
    return sink.bytes;
}

std::string dumpText(std::span<const std::uint8_t> data)
{
    StringSink sink;
    EXPECT_TRUE(WriteHexDump(data, sink));
    return sink.bytes;
}

TEST(WriteHexFile, WritesRecordsOfSixteenBytesThenTheEndRecord)
{
    EXPECT_EQ(hexText(bytesOf("abc")), ":03000000616263D7\r\n:00000001FF");
    EXPECT_EQ(hexText({}), ":00000001FF");
    // Count, address bytes and data add up to 0x100: checksum 00.
    EXPECT_EQ(hexText(std::vector<std::uint8_t>{0xFF}), ":01000000FF00\r\n:00000001FF");

    std::vector<std::uint8_t> seventeen(17);
    std::iota(seventeen.begin(), seventeen.end(), std::uint8_t{0});
    EXPECT_EQ(hexText(seventeen),
              ":10000000000102030405060708090A0B0C0D0E0F78\r\n"
              ":0100100010DF\r\n"
              ":00000001FF");
    // The record at 0x0100 counts the address high byte in its checksum.
    const std::string text = hexText(std::vector<std::uint8_t>(0x110));
    EXPECT_NE(text.find("\r\n:1001000000000000000000000000000000000000EF\r\n:00000001FF"), std::string::npos);
}

TEST(WriteHexFile, AddsExtendedAddressRecordsOnlyPast64KiB)
{
    EXPECT_EQ(hexText(std::vector<std::uint8_t>(0x10000)).find(":02000004"), std::string::npos);

    std::vector<std::uint8_t> data(0x10001, 0x00);
    data.back() = 0x5A;
    const std::string text = hexText(data);
    EXPECT_TRUE(text.ends_with("\r\n:020000040001F9\r\n:010000005AA5\r\n:00000001FF")) << text.substr(text.size() - 60);
}

TEST(WriteHexDump, WritesOffsetAndEachByteFollowedByASpace)
{
    EXPECT_EQ(dumpText(std::vector<std::uint8_t>{1, 2, 3}), "0000: 01 02 03 \r\n");
    EXPECT_EQ(dumpText({}), "");
    std::vector<std::uint8_t> data(17, 0xAB);
    EXPECT_EQ(dumpText(data), "0000: AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB \r\n0010: AB \r\n");
    // Offsets past 0xFFFF grow a digit instead of being cut.
    const std::string big = dumpText(std::vector<std::uint8_t>(0x10001, 0x01));
    EXPECT_TRUE(big.ends_with("\r\nFFF0: 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 \r\n10000: 01 \r\n"));
}

TEST(ImageWriters, ReportTheFirstFailedWrite)
{
    const std::vector<std::uint8_t> data(40, 0x11);
    for (int failAfter : {0, 1, 3}) {
        StringSink hex;
        hex.failAfter = failAfter;
        EXPECT_FALSE(WriteHexFile(data, hex)) << failAfter; // 3 data records, then the end record
        StringSink dump;
        dump.failAfter = failAfter;
        EXPECT_EQ(WriteHexDump(data, dump), failAfter == 3) << failAfter; // 3 lines
    }
}

class SaveFileSinkTest : public ::testing::Test {
protected:
    // A folder of its own, so copies of the suite that run at once never share one.
    test::FakeFolder folder_;
    const std::filesystem::path dir_ = folder_.path();

    void writeFile(const std::filesystem::path& path, std::string_view text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string contents(const std::filesystem::path& path)
    {
        const auto bytes = readAllBytes(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<unreadable>");
    }
    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir_), {}));
    }
};

TEST_F(SaveFileSinkTest, RoundTripAbove64KiBThroughAFile)
{
    std::vector<std::uint8_t> data(0x18008);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + (i >> 16));
    const auto path = dir_ / "eeprom.hex";
    {
        SaveFileSink sink(path);
        ASSERT_TRUE(sink.isOpen());
        ASSERT_TRUE(WriteHexFile(data, sink));
        ASSERT_TRUE(sink.commit());
    }
    auto lines = TextLineReader::fromFile(path);
    ASSERT_TRUE(lines.has_value());
    std::vector<std::uint8_t> back(data.size(), 0xFF);
    HexRecordReader reader(back, static_cast<std::uint32_t>(back.size()));
    test::RecordingMessageSink messages;
    EXPECT_EQ(readRecordLines(*lines, reader, messages), RecordResult::End);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(back, data);
}

TEST_F(SaveFileSinkTest, AnUncommittedOrFailedSaveLeavesTheOldFile)
{
    const auto path = dir_ / "data.txt";
    writeFile(path, "old contents");
    {
        SaveFileSink sink(path);
        ASSERT_TRUE(sink.isOpen());
        EXPECT_TRUE(sink.write("half of the new"));
        // The writer failed half way: the caller does not commit.
    }
    EXPECT_EQ(contents(path), "old contents");
    EXPECT_EQ(entries(), 1u) << "no temporary file is left behind";

    {
        SaveFileSink sink(path);
        ASSERT_TRUE(sink.write("new contents"));
        EXPECT_TRUE(sink.commit());
        EXPECT_FALSE(sink.commit()) << "a sink commits once";
    }
    EXPECT_EQ(contents(path), "new contents");
}

TEST_F(SaveFileSinkTest, UnwritablePathsFailWithoutTouchingAnything)
{
    const auto missingFolder = dir_ / "missing" / "data.hex";
    SaveFileSink intoMissing(missingFolder);
    EXPECT_FALSE(intoMissing.isOpen());
    EXPECT_FALSE(WriteHexFile(bytesOf("abc"), intoMissing));
    EXPECT_FALSE(intoMissing.commit());
    EXPECT_FALSE(std::filesystem::exists(missingFolder.parent_path()));

    const auto folder = dir_ / "folder.hex";
    std::filesystem::create_directory(folder);
    writeFile(folder / "inside", "kept");
    SaveFileSink ontoFolder(folder);
    EXPECT_FALSE(ontoFolder.write("x") && ontoFolder.commit());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(contents(folder / "inside"), "kept");
}

} // namespace
} // namespace tarvix
