#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "chips/TextLineReader.h"
#include "chips_io/FailingText.h"
#include "platform/ReadOnlyFile.h"
#include "support/FakeFolder.h"
#include "support/ReadWatch.h"

#include <sys/stat.h>

namespace tarvix {
namespace {

TextLineReader fromText(std::string_view text)
{
    return TextLineReader(std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::string> allLines(TextLineReader& reader)
{
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.readLine(line)) lines.emplace_back(line);
    return lines;
}

TEST(TextLineReader, StripsLfAndCrLfLineEnds)
{
    using Lines = std::vector<std::string>;
    struct Case {
        std::string_view text;
        Lines lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}}, // a blank CR LF line stays blank
        {"a\r", {"a"}},
        {"a\rb\n", {"a\rb"}},
        {"\n", {""}},
        {"", {}},
    };
    for (const Case& c : cases) {
        auto reader = fromText(c.text);
        EXPECT_EQ(allLines(reader), c.lines) << c.text;
    }
}

TEST(TextLineReader, HandsOutEmptyLinesPastThePhysicalEnd)
{
    auto reader = fromText(":00000001FF\r\n");
    std::string_view line;
    EXPECT_FALSE(reader.atEnd());
    EXPECT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, ":00000001FF");
    EXPECT_TRUE(reader.atEnd());
    for (int i = 0; i < 2; ++i) {
        line = "stale";
        EXPECT_FALSE(reader.readLine(line));
        EXPECT_TRUE(line.empty());
    }
}

// A file is read through a small buffer: every line that fits it must come out whole, wherever
// a refill cuts it, and atEnd() must say so right behind the last line. The first line longer
// than the buffer ends the lines; a line's break does not count, be it LF, CR LF or a last CR.
TEST(TextLineReader, FilesReadThroughAnyBufferSizeGiveTheSameLinesUpToOneTooLong)
{
    const std::string longLine = ":10000000" + std::string(200, 'A') + "\r\n";
    const std::string_view texts[] = {
        ":03000000616263D7\r\n:00000001FF\r\n",
        ":03000000616263D7\r\n:00000001FF", // no final line end
        ":03000000616263D7\n:00000001FF\n",
        "a\r\n\r\nb\r",
        "a\rb\n\n\n",
        "abcd\r\nabcdefgh\r",
        "abcdefgh\r\r\n", // one CR is the line break's, the other the line's
        "x",
        "",
        longLine,                            // longer than any buffer below
        "ab\nabcdefgh\nabc",
        "p\nAAAAAAAA\r\ntail\n", // through 8 bytes, the first fill ends on the line's CR
    };
    test::FakeFolder folder;
    for (const std::string_view text : texts) {
        auto whole = fromText(text);
        const auto all = allLines(whole);
        const auto path = folder.write("lines.txt", text);
        for (std::size_t size = 1; size <= 24; ++size) {
            // The lines that fit.
            std::vector<std::string> expected;
            for (const std::string& line : all) {
                if (line.size() > size) break;
                expected.push_back(line);
            }
            const bool tooLong = expected.size() < all.size();

            auto file = ReadOnlyFile::open(path);
            ASSERT_TRUE(file.has_value());
            TextLineReader reader(std::move(*file), size);
            std::vector<std::string> lines;
            std::string_view line;
            EXPECT_EQ(reader.atEnd(), all.empty());
            while (reader.readLine(line)) {
                lines.emplace_back(line);
                EXPECT_EQ(reader.atEnd(), lines.size() == all.size()) << text << " / " << size;
            }
            EXPECT_EQ(lines, expected) << text << " / " << size;
            EXPECT_TRUE(line.empty());
            EXPECT_EQ(reader.lineTooLong(), tooLong) << text << " / " << size;
            EXPECT_TRUE(reader.atEnd());
            EXPECT_FALSE(reader.readFailed());
            EXPECT_FALSE(reader.readLine(line));
        }
    }
}

// A file without line breaks, however large or however fast it grows, costs the buffer and no
// more: its first line is too long once the buffer is full, and nothing more is read.
TEST(TextLineReader, ALineLongerThanTheBufferIsReadNoFurtherThanTheBuffer)
{
    constexpr std::size_t Buffer = TextLineReader::kBufferSize;
    test::ReadWithoutLineBreaks([](std::uintmax_t size) {
        test::FakeFolder folder;
        const auto path = folder.write("x.hex", ":00000001FF");
        std::filesystem::resize_file(path, size);
        auto lines = TextLineReader::fromFile(path);
        ASSERT_TRUE(lines.has_value());
        std::string_view line = "stale";
        EXPECT_FALSE(lines->readLine(line));
        EXPECT_TRUE(line.empty());
        EXPECT_TRUE(lines->atEnd());
        EXPECT_FALSE(lines->readFailed());
        EXPECT_TRUE(lines->lineTooLong());
    });

    // The default buffer takes a line of its size, whatever its line break; one byte more is
    // too long. Text in memory has no buffer to outgrow.
    for (const std::string_view lineBreak : {"\n", "\r\n", "\r"}) {
        for (const std::size_t bytes : {Buffer, Buffer + 1}) {
            SCOPED_TRACE(testing::Message() << bytes << (lineBreak == "\n" ? " LF" : lineBreak == "\r" ? " CR" : " CR LF"));
            // A CR ends a line only at the end of the text.
            const std::string next = lineBreak == "\r" ? "" : ":00000001FF";
            const std::string text = std::string(bytes, 'A') + std::string(lineBreak) + next;
            test::FakeFolder folder;
            auto lines = TextLineReader::fromFile(folder.write("x.hex", text));
            ASSERT_TRUE(lines.has_value());
            auto expected = std::vector<std::string>{std::string(bytes, 'A')};
            if (!next.empty()) expected.push_back(next);
            auto memory = fromText(text);
            EXPECT_EQ(allLines(memory), expected);
            EXPECT_FALSE(memory.lineTooLong());
            if (bytes > Buffer) expected.clear();
            EXPECT_EQ(allLines(*lines), expected);
            EXPECT_EQ(lines->lineTooLong(), bytes > Buffer);
            EXPECT_TRUE(lines->atEnd());
        }
    }
}

TEST(TextLineReader, AReadErrorEndsTheLinesAndIsReported)
{
    // The error strikes inside the third line: half a line is no line.
    test::FailingText text(":0100000011EE\r\n:0100010022CC\r\n:010002");
    TextLineReader reader = text.reader(14); // the lines' length
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.readLine(line)) lines.emplace_back(line);
    const std::vector<std::string> whole = {":0100000011EE", ":0100010022CC"};
    ASSERT_FALSE(lines.empty()) << "the error came part way";
    ASSERT_LE(lines.size(), whole.size());
    EXPECT_TRUE(std::equal(lines.begin(), lines.end(), whole.begin()));
    EXPECT_TRUE(reader.readFailed());
    EXPECT_TRUE(reader.atEnd());
}

TEST(FileBytes, MissingFilesAndFoldersGiveNothing)
{
    const std::string fixtures = TARVIX_FIXTURES;
    EXPECT_FALSE(readAllBytes(fixtures + "/no_such_file.hex").has_value());
    EXPECT_FALSE(readAllBytes(fixtures).has_value());
    EXPECT_FALSE(TextLineReader::fromFile(fixtures + "/no_such_file.hex").has_value());
    const auto bytes = readAllBytes(fixtures + "/small_crlf.hex");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), std::filesystem::file_size(fixtures + "/small_crlf.hex"));

    // Files that report no size, such as those under /proc, are still read whole.
    const auto status = readAllBytes("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(std::string(status->begin(), status->end()).find("Name:"), std::string::npos);
}

// A bounded read takes a file of up to its limit whole and refuses a longer one, also one that
// reports no size (/proc) or that grows after its size was taken; a start read takes the first
// bytes of any file.
TEST(FileBytes, BoundedReadsStopOneBytePastTheirLimit)
{
    test::FakeFolder folder;
    const auto ten = folder.write("ten.bin", "0123456789");
    const struct {
        const char* what;
        std::filesystem::path path;
        std::uint64_t limit;
        FileRead result;
    } cases[] = {
        {"exactly the limit", ten, 10, FileRead::Read},
        {"one byte over", ten, 9, FileRead::TooLarge},
        {"empty limit", ten, 0, FileRead::TooLarge},
        {"no size, under the limit", "/proc/self/status", 1 << 20, FileRead::Read},
        {"no size, over the limit", "/proc/self/status", 8, FileRead::TooLarge},
        {"missing", folder.path() / "missing.bin", 100, FileRead::Unreadable},
        {"a folder", folder.path(), 100, FileRead::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = readWholeFile(c.path, c.limit);
        EXPECT_EQ(file.result, c.result);
        if (c.result != FileRead::Read) {
            EXPECT_TRUE(file.bytes.empty());
        }
    }
    EXPECT_EQ(readWholeFile(ten, 10).bytes, std::vector<std::uint8_t>({'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}));
    EXPECT_EQ(readWholeText(ten, 10).bytes, "0123456789");

    {
        // The file is 10 bytes when its size is taken, 1 MiB when it is read.
        const test::ReadWatch grow(test::ReadWatch::Growth::WhenOpened, 1 << 20);
        EXPECT_EQ(readWholeFile(ten, 1000).result, FileRead::TooLarge);
        EXPECT_EQ(grow.bytesRead(), 1001u);
    }
    EXPECT_EQ(std::filesystem::file_size(ten), 1u << 20);
    EXPECT_EQ(readWholeFile(ten, 1 << 20).result, FileRead::Read);

    EXPECT_EQ(readFileStart(ten, 4), std::vector<std::uint8_t>({'0', '1', '2', '3'}));
    std::filesystem::resize_file(ten, test::EightGiB); // sparse
    const test::ReadWatch watch;
    EXPECT_EQ(readFileStart(ten, 4), std::vector<std::uint8_t>({'0', '1', '2', '3'}));
    EXPECT_EQ(watch.bytesRead(), 4u);
    EXPECT_EQ(readWholeFile(ten, 1 << 20).result, FileRead::TooLarge);
    EXPECT_EQ(watch.bytesRead(), 4u) << "a file already too large is not read";
    EXPECT_EQ(readFileStart(folder.write("two.bin", "ab"), 4), std::vector<std::uint8_t>({'a', 'b'}));
    EXPECT_FALSE(readFileStart(folder.path() / "missing.bin", 4).has_value());
}

} // namespace
} // namespace tarvix

namespace tarvix {
namespace {

// A named pipe picked as an image has no writer: opening it must not wait for one.
TEST(ReadOnlyFile, ANamedPipeIsRefusedWithoutWaiting)
{
    test::FakeFolder folder;
    const auto pipe = folder.path() / "image.hex";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(ReadOnlyFile::open(pipe).has_value());
    EXPECT_FALSE(TextLineReader::fromFile(pipe).has_value());

    auto file = ReadOnlyFile::open(folder.write("a.hex", "abc"));
    ASSERT_TRUE(file.has_value());
    std::uint8_t bytes[8] = {};
    EXPECT_EQ(file->read(bytes), 3u);
    EXPECT_EQ(file->read(bytes), 0u);
}

} // namespace
} // namespace tarvix
