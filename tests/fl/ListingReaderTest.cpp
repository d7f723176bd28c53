// The assembler listing reader of ZK301.
#include "FlSupport.h"

#include "chips/families/fl/ListingReader.h"
#include "support/FakeFolder.h"

#include <fstream>
#include <iterator>

namespace tarvix::test {
namespace {

using fl::ReadListingBytes;
using fl::ReadListingFile;
using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view Header = "LOC  LINE  VALUE     SOURCE\r\n";

// One instruction line in the header's columns: location, line number, VALUE and source.
std::string line(std::string_view location, std::string_view value, std::string_view source)
{
    std::string text(location);
    text += "    1  ";
    text += value;
    text.append(10 - std::min<std::size_t>(10, value.size()), ' ');
    text += source;
    return text + "\r\n";
}

Bytes fixture()
{
    std::ifstream in(std::string(TARVIX_FIXTURES) + "/fl_listing.lst", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The listing's words 0..9 after reading it into a 16-word program.
std::vector<std::uint16_t> readWords(const Bytes& listing, int expected = 0)
{
    Bytes program(32, 0x00);
    EXPECT_EQ(ReadListingBytes(listing, program), expected);
    return wordsOf(program, 10);
}

const std::vector<std::uint16_t> FixtureWords{0x0000, 0x1955, 0x16E5, 0x01A5, 0x0032,
                                              0x0A55, 0x0BFF, 0x0001, 0x0000, 0x0000};

Bytes utf16(const Bytes& text, bool bigEndian)
{
    Bytes out = bigEndian ? Bytes{0xFE, 0xFF} : Bytes{0xFF, 0xFE};
    for (const std::uint8_t c : text) {
        out.push_back(bigEndian ? 0 : c);
        out.push_back(bigEndian ? c : 0);
    }
    return out;
}

TEST(ListingReader, TheFixtureInEveryEncodingGivesTheSameWords)
{
    const Bytes text = fixture();
    ASSERT_FALSE(text.empty());
    Bytes utf8{0xEF, 0xBB, 0xBF};
    utf8.insert(utf8.end(), text.begin(), text.end());
    EXPECT_EQ(readWords(text), FixtureWords) << "8-bit";
    EXPECT_EQ(readWords(utf16(text, false)), FixtureWords) << "UTF-16 LE";
    EXPECT_EQ(readWords(utf16(text, true)), FixtureWords) << "UTF-16 BE";
    EXPECT_EQ(readWords(utf8), FixtureWords) << "UTF-8";
}

// Each case: the lines after the header, the result, and words 0..3 of the program.
TEST(ListingReader, LineRules)
{
    const struct {
        const char* name;
        std::string body;
        int result;
        std::vector<std::uint16_t> words;
    } cases[] = {
        {"lower-case mnemonic", line("0000", "55", "movia 55h"), 0, {0x1955, 0, 0, 0}},
        {"0x before the value", line("0001", "0x55", "MOVIA 55h"), 0, {0, 0x1955, 0, 0}},
        {"operand bits outside the field", line("0000", "1FF", "MOVIA 1FFh"), 0, {0x19FF, 0, 0, 0}},
        {"15 characters with the CR are ignored", "0000    1  123\r\n", 0, {0, 0, 0, 0}},
        {"16 characters are read", "0000    1  1234\r\n", -1, {0, 0, 0, 0}},
        {"non-blank between location and LINE", "0000X" + line("0000", "55", "ORG 55h").substr(5), 0, {0, 0, 0, 0}},
        {"no location", line("    ", "55", "ORG 55h"), 0, {0, 0, 0, 0}},
        {"directive on a location line", line("0000", "55", "MOVIA 55h") + line("0001", "10", "ORG 10h"), -1,
         {0x1955, 0, 0, 0}},
        {"no mnemonic", line("0000", "55", ""), -1, {0, 0, 0, 0}},
        {"value not a number", line("0000", "ZZ", "MOVIA ZZ"), -1, {0, 0, 0, 0}},
        {"second operand in VALUE", line("0000", "25,3", "BCR 25h,3"), 0, {0x16E5, 0, 0, 0}},
        {"second operand A from the source", line("0000", "25", "MOVR 25h, a"), 0, {0x01A5, 0, 0, 0}},
        {"second operand R from the source", line("0000", "25", "MOVR 25h,R"), 0, {0x01E5, 0, 0, 0}},
        {"second operand 1 from the source", line("0000", "25", "MOVR 25h,1"), 0, {0x01E5, 0, 0, 0}},
        {"a source bit number is refused", line("0000", "25", "BCR 25h,3"), -1, {0, 0, 0, 0}},
        {"a source without ','", line("0000", "25", "MOVR 25h"), -1, {0, 0, 0, 0}},
        {"FCALL", line("0003", "0A55", "FCALL 0A55h"), 0, {0, 0, 0x0032, 0x0A55}},
        {"FGOTO", line("0001", "523", "FGOTO 523h"), 0, {0x0031, 0x0D23, 0, 0}},
        {"FCALL without a number is skipped", line("0003", "", "FCALL far"), 0, {0, 0, 0, 0}},
        {"FCALL at location 0", line("0000", "0A55", "FCALL 0A55h"), -1, {0, 0, 0, 0}},
        {"location past the program", line("0010", "55", "MOVIA 55h"), -1, {0, 0, 0, 0}},
        {"lines after File End are ignored",
         line("0000", "55", "NOP") + "---- File End---\r\n" + line("0001", "55", "ORG 55h"), 0, {0, 0, 0, 0}},
        {"a long line is read whole", line("0002", "55", "MOVIA 55h ;" + std::string(3000, '-')), 0,
         {0, 0, 0x1955, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes program(32, 0x00);
        const std::string text = std::string(Header) + c.body;
        EXPECT_EQ(ReadListingBytes(bytesOfText(text), program), c.result);
        EXPECT_EQ(wordsOf(program, 4), c.words);
    }
}

TEST(ListingReader, StateAndColumns)
{
    const struct {
        const char* name;
        std::string text;
        int result;
        std::uint16_t word0;
    } cases[] = {
        {"a header away from position 0 is an ordinary line", " " + std::string(Header) + line("0000", "55", "MOVIA 55h"),
         -1, 0},
        {"File Start without a header has no columns",
         "---- File Start---\r\n" + line("0000", "55", "MOVIA 55h"), -1, 0},
        {"File Start after File End reads again",
         std::string(Header) + "---- File End---\r\n" + line("0000", "55", "ORG") + "---- File Start---\r\n"
             + line("0000", "55", "MOVIA 55h"),
         0, 0x1955},
        {"SOURCE before VALUE", "LOC  LINE  SOURCE    VALUE\r\n" + line("0000", "55", "MOVIA 55h"), -1, 0},
        {"a header without VALUE", "LOC  LINE            SOURCE\r\n" + line("0000", "55", "MOVIA 55h"), -1, 0},
        {"a line shorter than the SOURCE column", std::string(Header) + "0000    1  55      \r\n", -1, 0},
        {"a header and no code", std::string(Header), 0, 0},
        {"text that is no listing", "this is not a listing at all\r\n0000 MOVIA 55h and more\r\n", -1, 0},
        {"an empty file", "", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes program(32, 0x00);
        EXPECT_EQ(ReadListingBytes(bytesOfText(c.text), program), c.result);
        EXPECT_EQ(wordOf(program, 0), c.word0);
    }
}

TEST(ListingReader, EachFileStartsWithoutColumns)
{
    Bytes program(32, 0x00);
    EXPECT_EQ(ReadListingBytes(bytesOfText(std::string(Header) + line("0000", "55", "MOVIA 55h")), program), 0);
    // The next file has no header: the columns of the first are not used.
    EXPECT_EQ(ReadListingBytes(bytesOfText("---- File Start---\r\n" + line("0001", "55", "MOVIA 55h")), program), -1);
    EXPECT_EQ(wordOf(program, 1), 0);
}

TEST(ListingReader, Utf16LinesEndAtTheLineFeedUnitOnly)
{
    // U+0A41 in a comment has the high byte 0x0A: it does not end the line.
    Bytes text = utf16(bytesOfText(std::string(Header) + "0000    1  55        MOVIA 55h ;"), false);
    text.insert(text.end(), {0x41, 0x0A});
    const Bytes rest = utf16(bytesOfText("\r\n" + line("0001", "12", "MOVIA 12h")), false);
    text.insert(text.end(), rest.begin() + 2, rest.end());
    Bytes program(32, 0x00);
    EXPECT_EQ(ReadListingBytes(text, program), 0);
    EXPECT_EQ(wordOf(program, 0), 0x1955);
    EXPECT_EQ(wordOf(program, 1), 0x1912) << "the next line keeps its first character";
}

TEST(ListingReader, FileThatCannotBeReadIsRefused)
{
    FakeFolder folder;
    Bytes program(32, 0x00);
    EXPECT_EQ(ReadListingFile(folder.path() / "missing.lst", program), -1);
    EXPECT_EQ(ReadListingFile(folder.path(), program), -1) << "a folder";
    const auto path = folder.write("prog.lst", std::string(Header) + line("0000", "55", "MOVIA 55h"));
    EXPECT_EQ(ReadListingFile(path, program), 0);
    EXPECT_EQ(wordOf(program, 0), 0x1955);
}

} // namespace
} // namespace tarvix::test
