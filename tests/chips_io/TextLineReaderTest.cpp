#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chips/FileBytes.h"
#include "chips/TextLineReader.h"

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

TEST(FileBytes, MissingFilesAndFoldersGiveNothing)
{
    const std::string fixtures = TARVIX_FIXTURES;
    EXPECT_FALSE(readAllBytes(fixtures + "/no_such_file.hex").has_value());
    EXPECT_FALSE(readAllBytes(fixtures).has_value());
    EXPECT_FALSE(TextLineReader::fromFile(fixtures + "/no_such_file.hex").has_value());
    const auto bytes = readAllBytes(fixtures + "/small_crlf.hex");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), std::filesystem::file_size(fixtures + "/small_crlf.hex"));
}

} // namespace
} // namespace tarvix
