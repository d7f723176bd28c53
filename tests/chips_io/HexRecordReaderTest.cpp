#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chips/HexRecordReader.h"
#include "chips/HexText.h"
#include "chips/RecordLines.h"
#include "chips_io/FailingText.h"
#include "support/RecordingSinks.h"
#include "support/FakeFolder.h"

namespace tarvix {
namespace {

using test::RecordingMessageSink;
using test::ShownMessage;

std::vector<std::uint8_t> blank(std::size_t size)
{
    return std::vector<std::uint8_t>(size, 0xFF);
}

TEST(HexRecordReader, StoresDataAtItsAddressIgnoringTheChecksum)
{
    auto buf = blank(0x40);
    HexRecordReader reader(buf, 0x40);
    EXPECT_EQ(reader.parseLine(":03000000616263D7"), RecordResult::Continue);
    // Wrong checksum and lower-case digits are taken as they are.
    EXPECT_EQ(reader.parseLine(":02002000abcd00"), RecordResult::Continue);
    EXPECT_EQ(buf[0], 0x61);
    EXPECT_EQ(buf[2], 0x63);
    EXPECT_EQ(buf[3], 0xFF);
    EXPECT_EQ(buf[0x20], 0xAB);
    EXPECT_EQ(buf[0x21], 0xCD);
    EXPECT_EQ(reader.parseLine(":00000001FF"), RecordResult::End);
    EXPECT_EQ(reader.baseAddress(), 0u);
}

TEST(HexRecordReader, IgnoresStartAddressAndUnknownRecords)
{
    auto buf = blank(0x10);
    HexRecordReader reader(buf, 0x10);
    for (const char* line : {":0400000300000100F8", ":0400000500000100F6", ":0100000799FF"})
        EXPECT_EQ(reader.parseLine(line), RecordResult::Continue) << line;
    EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](auto b) { return b == 0xFF; }));
}

TEST(HexRecordReader, DataUpToTheCapacityIsTakenOneByteMoreIsRefused)
{
    auto buf = blank(0x20);
    HexRecordReader reader(buf, 0x20);
    EXPECT_EQ(reader.parseLine(":020000020001FB"), RecordResult::Continue); // base 0x10
    EXPECT_EQ(reader.parseLine(":02000E001122BD"), RecordResult::Continue);  // 0x1E..0x1F
    EXPECT_EQ(buf[0x1F], 0x22);
    EXPECT_EQ(reader.parseLine(":02000F003344xx"), RecordResult::RefusedRange);
    EXPECT_EQ(reader.baseAddress(), 0u) << "a refusal resets the base";
    EXPECT_EQ(buf[0x1F], 0x22);
}

TEST(HexRecordReader, SegmentAndLinearBasesPlaceFirmwareInItsWindow)
{
    auto small = blank(0x20000);
    HexRecordReader segment(small, 0x20000);
    EXPECT_EQ(segment.parseLine(":020000021000EC"), RecordResult::Continue);
    EXPECT_EQ(segment.baseAddress(), 0x10000u);

    HexRecordReader firmware(small, 0x08020000);
    EXPECT_EQ(firmware.parseLine(":020000040801F1"), RecordResult::Continue);
    EXPECT_EQ(firmware.baseAddress(), 0x08010000u);
    EXPECT_EQ(firmware.parseLine(":02001000A55A00"), RecordResult::Continue);
    EXPECT_EQ(small[0x10010], 0xA5);
    EXPECT_EQ(small[0x10011], 0x5A);
}

// Crafted records that passed a 32-bit capacity test or fell outside the real buffer.
TEST(HexRecordReader, RefusesRecordsOutsideCapacityOrBuffer)
{
    struct Case {
        const char* name;
        std::size_t bufferSize;
        std::uint32_t capacity;
        std::string base;
        std::string data;
    };
    const std::string bytes32(64, 'A');
    const Case cases[] = {
        // 0xFFFF0000 + 0xFFF0 + 0x20 wraps to 0x10 in 32 bits; it masks to 0x3FFF0, which a
        // buffer above 256 KiB would hold, so only the capacity test stands in its way.
        {"wrap-around", 0x50000, 0x50000, ":02000004FFFFFC", ":20FFF000" + bytes32 + "00"},
        // Below the firmware window: inside the capacity but masks to 0x30000, past 128 KiB.
        {"below window", 0x20000, 0x08020000, ":020000040003F7", ":1000000000112233445566778899AABBCCDDEEFF00"},
        // Masks to 0x1FFF8: its 16 bytes run past the end of a 128 KiB buffer.
        {"past buffer end", 0x20000, 0x08020000, ":020000040001F9", ":10FFF80000112233445566778899AABBCCDDEEFF00"},
        // Capacity larger than the buffer the caller passes.
        {"capacity above buffer", 0x10, 0x100, "", ":02001000112200"},
    };
    for (const Case& c : cases) {
        auto buf = blank(c.bufferSize);
        HexRecordReader reader(buf, c.capacity);
        if (!c.base.empty()) {
            EXPECT_EQ(reader.parseLine(c.base), RecordResult::Continue) << c.name;
        }
        EXPECT_EQ(reader.parseLine(c.data), RecordResult::RefusedRange) << c.name;
        EXPECT_EQ(reader.baseAddress(), 0u) << c.name;
        EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](auto b) { return b == 0xFF; })) << c.name;
    }
}

// Up to 256 KiB a buffer keeps the low 18 address bits (the firmware's flash window); a larger
// one takes the full address, so the top of a big image cannot wrap onto its start.
TEST(HexRecordReader, BuffersAboveTheWindowTakeTheFullAddress)
{
    auto big = blank(0x50000);
    HexRecordReader reader(big, 0x50000);
    EXPECT_EQ(reader.parseLine(":020000040004F6"), RecordResult::Continue);
    EXPECT_EQ(reader.parseLine(":02FFFE00A55AAA"), RecordResult::Continue);
    EXPECT_EQ(big[0x4FFFE], 0xA5);
    EXPECT_EQ(big[0x4FFFF], 0x5A);
    EXPECT_EQ(big[0xFFFE], 0xFF) << "wrapped into the window";
    EXPECT_EQ(reader.parseLine(":020000040005F5"), RecordResult::Continue);
    EXPECT_EQ(reader.parseLine(":0100000011EE"), RecordResult::RefusedRange);
    EXPECT_EQ(big[0], 0xFF);
    EXPECT_EQ(big[0x10000], 0xFF);

    auto window = blank(HexRecordReader::kWindowBytes);
    HexRecordReader firmware(window, 0x08040000);
    EXPECT_EQ(firmware.parseLine(":020000040803EF"), RecordResult::Continue);
    EXPECT_EQ(firmware.parseLine(":0100100042AD"), RecordResult::Continue);
    EXPECT_EQ(window[0x30010], 0x42);
}

// Two digits are decoded two at a time; anything else in a field still reads by the field
// rule (leading blanks skipped, digits up to the first non-digit).
TEST(HexRecordReader, FieldsThatAreNotTwoDigitsReadByTheFieldRule)
{
    const char* const pairs[] = {"00", "9f", "Fa", " 1", "1 ", "G1", "1G", "  ", "\t7", "-1", "1\xff"};
    for (const std::string_view pair : pairs) {
        EXPECT_EQ(readHexByte(pair, 0), readHexField(pair, 0, 2)) << pair;
        const std::string word = std::string(pair) + "AB";
        EXPECT_EQ(readHexWord(word, 0), readHexField(word, 0, 4)) << word;
        const std::string swapped = "AB" + std::string(pair);
        EXPECT_EQ(readHexWord(swapped, 0), readHexField(swapped, 0, 4)) << swapped;
    }

    auto buf = blank(0x10);
    HexRecordReader reader(buf, 0x10);
    EXPECT_EQ(reader.parseLine(": 40 120001 12G3x"), RecordResult::Continue);
    const std::vector<std::uint8_t> expected = {0x01, 0x01, 0x02, 0x03};
    EXPECT_EQ(std::vector<std::uint8_t>(buf.begin(), buf.begin() + 4), expected);
}

TEST(HexRecordReader, RefusesLinesShorterThanTheirFields)
{
    const char* const lines[] = {
        "",                      // the empty line past the end of a file
        " :00000001FF",          // does not start with ':'
        "00000001FF",            //
        ":0000000",              // header cut short
        ":02000004FF",           // base value cut short
        ":0300000061626",        // last data byte cut short
    };
    for (const char* line : lines) {
        auto buf = blank(0x10);
        HexRecordReader reader(buf, 0x10);
        ASSERT_EQ(reader.parseLine(":020000020000FC"), RecordResult::Continue);
        ASSERT_EQ(reader.parseLine(":020000040000FA"), RecordResult::Continue);
        EXPECT_EQ(reader.parseLine(line), RecordResult::RefusedInvalid) << '"' << line << '"';
        EXPECT_EQ(buf, blank(0x10)) << line;
    }
    // The checksum is not needed: a bare end record still ends the file.
    auto buf = blank(1);
    EXPECT_EQ(HexRecordReader(buf, 1).parseLine(":00000001"), RecordResult::End);
}

TEST(HexRecordReader, EachFileStartsAtBaseZero)
{
    auto buf = blank(0x20000);
    {
        // A firmware file read to its physical end without an end record.
        HexRecordReader first(buf, 0x08020000);
        ASSERT_EQ(first.parseLine(":020000040801F1"), RecordResult::Continue);
    }
    auto data = blank(0x100);
    HexRecordReader next(data, 0x100);
    EXPECT_EQ(next.baseAddress(), 0u);
    EXPECT_EQ(next.parseLine(":0100100042AD"), RecordResult::Continue);
    EXPECT_EQ(data[0x10], 0x42);
}

TEST(HexRecordReader, KeepsTheLowestAndHighestIndexItWrote)
{
    auto buf = blank(0x50000);
    HexRecordReader reader(buf, 0x50000);
    EXPECT_FALSE(reader.wroteData());
    // Neither a base record nor an empty data record writes anything.
    ASSERT_EQ(reader.parseLine(":020000021000EC"), RecordResult::Continue); // base 0x10000
    ASSERT_EQ(reader.parseLine(":00002000E0"), RecordResult::Continue);
    EXPECT_FALSE(reader.wroteData());

    ASSERT_EQ(reader.parseLine(":02003000AABB00"), RecordResult::Continue); // 0x10030..0x10031
    EXPECT_TRUE(reader.wroteData());
    EXPECT_EQ(reader.lowestWritten(), 0x10030u);
    EXPECT_EQ(reader.highestWritten(), 0x10031u);
    // Records in any order widen the span at either end; a refused one leaves it.
    ASSERT_EQ(reader.parseLine(":01001000CC00"), RecordResult::Continue);  // 0x10010
    ASSERT_EQ(reader.parseLine(":03004000DDEEFF00"), RecordResult::Continue); // 0x10040..0x10042
    ASSERT_EQ(reader.parseLine(":0300400011"), RecordResult::RefusedInvalid);
    EXPECT_EQ(reader.lowestWritten(), 0x10010u);
    EXPECT_EQ(reader.highestWritten(), 0x10042u);

    // A buffer above 256 KiB takes the full address, and that is the span kept.
    ASSERT_EQ(reader.parseLine(":020000024000BC"), RecordResult::Continue); // base 0x40000
    ASSERT_EQ(reader.parseLine(":01000800AB00"), RecordResult::Continue);   // full 0x40008
    EXPECT_EQ(buf[0x40008], 0xAB);
    EXPECT_EQ(buf[8], 0xFF);
    EXPECT_EQ(reader.lowestWritten(), 0x10010u);
    EXPECT_EQ(reader.highestWritten(), 0x40008u);
}

TEST(RecordLines, RefusalsShowTheirFixedMessageBox)
{
    RecordingMessageSink sink;
    EXPECT_EQ(reportRecordResult(RecordResult::Continue, sink), RecordResult::Continue);
    EXPECT_EQ(reportRecordResult(RecordResult::End, sink), RecordResult::End);
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(reportRecordResult(RecordResult::RefusedInvalid, sink), RecordResult::RefusedInvalid);
    EXPECT_EQ(reportRecordResult(RecordResult::RefusedRange, sink), RecordResult::RefusedRange);
    EXPECT_EQ(reportRecordResult(RecordResult::RefusedCapacity, sink), RecordResult::RefusedCapacity);
    const std::vector<ShownMessage> expected = {
        {"无效的HEX文件！", "错误！", kMessageOk},
        {"Hex文件的长度超出了所选芯片的flash范围！", "错误！", kMessageOk},
        {"Hex文件的长度超出了所选芯片的容量！", "错误！", kMessageOk},
    };
    EXPECT_EQ(sink.shown, expected);
}

std::vector<std::uint8_t> loadFixture(const char* name, RecordResult expected, RecordingMessageSink& sink,
                                      AtTextEnd atEnd = AtTextEnd::HandEmptyLine)
{
    auto lines = TextLineReader::fromFile(std::string(TARVIX_FIXTURES) + "/" + name);
    EXPECT_TRUE(lines.has_value()) << name;
    auto buf = blank(0x40);
    if (!lines) return buf;
    HexRecordReader reader(buf, static_cast<std::uint32_t>(buf.size()));
    EXPECT_EQ(readRecordLines(*lines, reader, sink, atEnd), expected) << name;
    return buf;
}

TEST(RecordLines, CrLfAndLfFilesLoadTheSameImage)
{
    RecordingMessageSink sink;
    const auto crlf = loadFixture("small_crlf.hex", RecordResult::End, sink);
    const auto lf = loadFixture("small_lf.hex", RecordResult::End, sink);
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(crlf, lf);
    EXPECT_EQ(crlf[0x0F], 0x0F);
    EXPECT_EQ(crlf[0x13], 0xEF);
    EXPECT_EQ(crlf[0x14], 0xFF);
}

TEST(RecordLines, FileWithoutEndRecordIsRefusedUnlessTheCallerStopsAtItsEnd)
{
    RecordingMessageSink sink;
    loadFixture("no_end_record.hex", RecordResult::RefusedInvalid, sink);
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].text, "无效的HEX文件！");

    RecordingMessageSink quiet;
    const auto buf = loadFixture("no_end_record.hex", RecordResult::Continue, quiet, AtTextEnd::Stop);
    EXPECT_TRUE(quiet.shown.empty());
    EXPECT_EQ(buf[0x10], 0xDE);
}

// Records, and the CR LF behind them, cut by the end of the read buffer load as if whole.
TEST(RecordLines, RecordsSplitAcrossTheReadBufferLoadWhole)
{
    std::string text;
    for (int address = 0; address < 0x40; address += 4)
        text += ":04" + std::string(address < 0x10 ? "000" : "00") + std::to_string(address / 10)
              + std::to_string(address % 10) + "0011223344FF\r\n";
    text += ":00000001FF"; // no final line end
    test::FakeFolder folder;
    const auto path = folder.write("split.hex", text);
    RecordingMessageSink sink;
    auto whole = blank(0x100);
    {
        TextLineReader lines(std::vector<std::uint8_t>(text.begin(), text.end()));
        HexRecordReader reader(whole, 0x100);
        ASSERT_EQ(readRecordLines(lines, reader, sink), RecordResult::End);
    }
    // From the smallest buffer the lines fit (the first is the longest, its CR included) up.
    const std::size_t longest = text.find('\n');
    for (const std::size_t size : {longest, longest + 1, longest + 5, 2 * longest + 1, std::size_t{64}}) {
        auto buf = blank(0x100);
        TextLineReader lines(std::move(*ReadOnlyFile::open(path)), size);
        HexRecordReader reader(buf, 0x100);
        EXPECT_EQ(readRecordLines(lines, reader, sink), RecordResult::End) << size;
        EXPECT_EQ(buf, whole) << size;
    }
    EXPECT_TRUE(sink.shown.empty());
}

// A file that stops being readable is neither an image nor a refused line: no box, and the
// caller reports it as a file it cannot read.
TEST(RecordLines, AReadErrorGivesUnreadableWithoutABox)
{
    for (const AtTextEnd atEnd : {AtTextEnd::HandEmptyLine, AtTextEnd::Stop}) {
        test::FailingText text(":0100000011EE\r\n:0100010022CC\r\n");
        TextLineReader lines = text.reader(14); // the lines' length
        auto buf = blank(0x10);
        HexRecordReader reader(buf, 0x10);
        RecordingMessageSink sink;
        EXPECT_EQ(readRecordLines(lines, reader, sink, atEnd), RecordResult::Unreadable);
        EXPECT_TRUE(isRefusal(RecordResult::Unreadable));
        EXPECT_TRUE(sink.shown.empty());
        EXPECT_EQ(buf[0], 0x11) << "the record before the error was read";
    }
}

TEST(RecordLines, WrapAroundFileIsRefusedWithTheRangeMessage)
{
    RecordingMessageSink sink;
    const auto buf = loadFixture("wrap_around.hex", RecordResult::RefusedRange, sink);
    ASSERT_EQ(sink.shown.size(), 1u);
    EXPECT_EQ(sink.shown[0].text, "Hex文件的长度超出了所选芯片的flash范围！");
    EXPECT_EQ(buf, blank(0x40));
}

} // namespace
} // namespace tarvix
