// Image files as the families read them: by their content whatever they are called, and never
// more of a file than the family takes.
#include "chips/TextLineReader.h"
#include "chips/families/fl/ListingReader.h"
#include "platform/ReadOnlyFile.h"
#include "support/ChipAreas.h"
#include "support/ChipRows.h"
#include "support/FakeChipHost.h"
#include "support/FakeFolder.h"
#include "support/ReadWatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarvix::test {
namespace {

std::string fixtureText(const char* name)
{
    std::ifstream in(std::filesystem::path(TARVIX_FIXTURES) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Bytes 1, 2, 3, ... (mod 256) behind `head` bytes of 0xEE.
std::string counting(std::size_t bytes, std::size_t head = 0)
{
    std::string text(head, '\xEE');
    for (std::size_t i = 0; i < bytes; ++i)
        text += static_cast<char>((i + 1) % 256);
    return text;
}

// What a load leaves behind: its result, the areas, the checksum fields, the boxes and log.
struct Outcome {
    int result = 0;
    std::vector<std::vector<std::uint8_t>> areas;
    std::array<std::string, 5> fields;
    std::vector<std::string> boxes;
    std::vector<std::string> rawLog;
    int attached = 0;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << "result " << o.result << ", fields";
    for (const auto& f : o.fields)
        *os << ' ' << f;
    for (const auto& b : o.boxes)
        *os << ", box " << b;
}

// Loads the file into a fresh chip of the row whose areas hold 0x5A. The file is `bytes`,
// then cut or extended (sparsely) to `size` when given.
Outcome load(const RowFields& row, const std::string& name, const std::string& bytes,
             std::optional<std::uintmax_t> size = std::nullopt)
{
    FakeFolder folder;
    FakeChipHost host;
    const auto chip = buildChip(host, row);
    EXPECT_NE(chip, nullptr);
    if (!chip)
        return {};
    for (const auto area : {programOf(*chip), optionOf(*chip), dataOf(*chip)})
        fillArea(area, 0x5A);
    const auto path = folder.write(name, bytes);
    if (size)
        std::filesystem::resize_file(path, *size);
    Outcome outcome;
    outcome.result = chip->LoadImageFile(path);
    for (const auto area : {programOf(*chip), optionOf(*chip), dataOf(*chip)})
        outcome.areas.push_back(bytesOf(area));
    outcome.fields = host.checksumFields();
    for (const auto& box : host.boxes)
        outcome.boxes.push_back(box.text + " / " + box.caption);
    outcome.rawLog = host.rawLog;
    outcome.attached = host.fakeView(ChipArea::Program).attachCount;
    return outcome;
}

const RowFields HtRow{.family = 12, .type = 1, .width = 14, .rom = 8, .option = 32};
const RowFields SnRow{.family = 10, .type = 12, .width = 16, .rom = 1024, .option = 16, .model = "ZK701"};
const RowFields ElanRow{.family = 16, .type = 6, .width = 13, .rom = 16, .option = 5};
const RowFields CmsRow{.family = 15, .type = 1, .width = 14, .rom = 16, .option = 8};
const RowFields IrRow{.family = 17, .type = 3, .rom = 1024};

// A valid image of each family whose loader reads any file: program bytes that differ from
// 0x5A everywhere the file puts them.
struct FamilyImage {
    const char* family;
    RowFields row;
    std::string bytes;
    const char* ownName;
};

std::vector<FamilyImage> familyImages()
{
    std::string cms(0x100, '\0');
    cms.replace(0xA0, 8, "\x08\x01\x02\x03\xAA\x05\xBB\x07", 8);
    return {
        {"HT", HtRow, fixtureText("ht1.otp"), "x.otp"},
        {"SN", SnRow, counting(2048, 256), "x.sn8"},
        {"ELAN", ElanRow, std::string("\x10\x00", 2) + counting(32), "x.cds"},
        {"CMS", CmsRow, cms + counting(32), "x.cmx"},
        {"IR", IrRow, counting(1000), "x.iBin"},
    };
}

TEST(ImageFileNames, FiveFamiliesReadTheirImagesWhateverTheFileIsCalled)
{
    for (const FamilyImage& image : familyImages()) {
        SCOPED_TRACE(image.family);
        const Outcome own = load(image.row, image.ownName, image.bytes);
        ASSERT_EQ(own.result, 1);
        EXPECT_EQ(own.attached, 1);
        for (const char* name : {"x.bin", "x", "X.OTP.hex"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(load(image.row, name, image.bytes), own);
        }
    }
}

// A file far larger than anything a format holds (8 GiB, sparse: it costs no disk) is read no
// further than the format goes. Where the format ignores what follows its blocks, the file
// loads as its first bytes alone; otherwise it is refused exactly as a file one byte longer
// than the format allows, with the same message, result and areas.
TEST(ImageFileReads, AnEightGibFileIsReadNoFurtherThanItsFormatGoes)
{
    constexpr std::uintmax_t Program = 256; // the .bin rows' program bytes
    const struct {
        const char* format;
        RowFields row;
        const char* name;
        std::string bytes;
        std::uintmax_t reference; // the size that the 8 GiB file must behave like
        int result;
        const char* box;
    } cases[] = {
        {"C51 bin", {.family = 51, .type = 1, .rom = 256}, "x.bin", counting(Program), Program + 1, -1,
         "bin文件大小超出范围！ / 错误！"},
        {"TENX bin", {.family = 19, .type = 15, .width = 14, .rom = 128, .option = 8}, "x.BIN", counting(Program),
         Program + 1, -1, "bin文件大小超出范围！ / 错误！"},
        {"RISC-V bin", {.family = 32, .type = 3, .rom = 256}, "x.bin", counting(Program), Program + 1, -1,
         "bin文件大小超出范围！ / 错误！"},
        {"IR", IrRow, "x.iBin", counting(1000), 1025, -1, "bin文件大小超出范围！ / 错误！"},
        {"SN", SnRow, "x.sn8", counting(2048, 256), 2048 + 257, -1, nullptr},
        {"FL ftc", {.family = 11, .type = 1, .width = 13, .rom = 1024, .option = 5}, "x.ftc", counting(2048, 11),
         2048 + 113, -1, nullptr},
        {"FL bin", {.family = 11, .type = 1, .width = 13, .rom = 1024, .option = 5}, "x.bin", counting(2048, 7),
         2048 + 8, -1, nullptr},
        {"FL listing", {.family = 11, .type = 7, .width = 13, .rom = 1024, .option = 5}, "x.lst",
         fixtureText("fl_listing.lst"), fl::MaxListingFileBytes + 1, -4, nullptr},
        {"24C02", {.family = 100, .type = 1, .rom = 2048}, "x.bin", counting(2048), 2049, -1, nullptr},
        {"HT", HtRow, "x.otp", fixtureText("ht1.otp"), fixtureText("ht1.otp").size(), 1, nullptr},
        {"ELAN", ElanRow, "x.cds", std::string("\x10\x00", 2) + counting(32), 34, 1, nullptr},
        {"CMS", CmsRow, "x.cmx", std::string(0xA0, '\0') + counting(0x80), 0x120, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const Outcome huge = load(c.row, c.name, c.bytes, EightGiB);
        EXPECT_EQ(huge, load(c.row, c.name, c.bytes, c.reference));
        EXPECT_EQ(huge.result, c.result);
        EXPECT_EQ(huge.boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    }
}

// A file that grows between its size being taken and its content being read (another program
// writing it) is refused as too long once the read passes the format's length, and no more of
// it is read.
TEST(ImageFileReads, AFileGrowingWhileReadIsRefusedAtTheFormatsLength)
{
    {
        const ReadWatch grow(ReadWatch::Growth::WhenOpened);
        const Outcome sn = load(SnRow, "x.sn8", counting(2048, 256));
        EXPECT_EQ(sn.result, -1);
        EXPECT_EQ(sn.areas[0], std::vector<std::uint8_t>(2048, 0x5A)) << "the load does not blank";
        EXPECT_EQ(sn.fields[0], "-");
        EXPECT_EQ(grow.bytesRead(), 2048u + 257);
    }
    {
        const ReadWatch grow(ReadWatch::Growth::WhenOpened);
        const Outcome ir = load(IrRow, "x.iBin", counting(1000));
        EXPECT_EQ(ir.result, -1);
        EXPECT_EQ(ir.boxes, std::vector<std::string>{"bin文件大小超出范围！ / 错误！"});
        EXPECT_EQ(grow.bytesRead(), 1025u);
    }
}

// A record file without line breaks (HEX or S-records) costs the text reader's buffer and no
// more, however large (8 GiB, sparse) or however fast it grows: its first line is too long for
// any record and is refused as the family refuses a line that is no record, with the result,
// boxes, log and areas of a small file of zero bytes. So is one whose over-long line starts
// with an end record, which the family would take from a line of ordinary length.
TEST(ImageFileReads, ARecordFileWithoutLineBreaksIsRefusedAtTheTextBuffer)
{
    const std::string padding(TextLineReader::kBufferSize, ' ');
    const struct {
        const char* family;
        RowFields row;
        std::string end;
    } cases[] = {
        {"C51", {.family = 51, .type = 1, .rom = 256}, ":00000001FF"},
        {"TENX", {.family = 19, .type = 15, .width = 14, .rom = 128, .option = 8}, ":00000001FF"},
        {"RISC-V", {.family = 32, .type = 3, .rom = 64, .option = 4, .model = "RV64"}, ":00000001FF"},
        {"SAM", {.family = 13, .type = 4, .rom = 64, .model = "SAM"}, ":00000001FF"},
        {"ABOV", {.family = 14, .type = 3, .rom = 64, .option = 2, .model = "MC81F4204"}, "S9030000FC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        const Outcome zeros = load(c.row, "x.hex", "", 4096);
        EXPECT_EQ(zeros.result, -1);
        EXPECT_EQ(zeros.boxes, std::vector<std::string>{"无效的HEX文件！ / 错误！"});
        EXPECT_EQ(load(c.row, "x.hex", c.end + std::string(1000, ' ')).result, 1);
        EXPECT_EQ(load(c.row, "x.hex", c.end + padding), zeros);

        ReadWithoutLineBreaks([&](std::uintmax_t size) { EXPECT_EQ(load(c.row, "x.hex", "", size), zeros); });
    }
}

// The longest line a record file may have is as long with either line break: a line of 64 KiB
// loads, one byte more is refused as a line that is no record.
TEST(ImageFileReads, TheLongestRecordLineIsTheSameWithLfOrCrLf)
{
    const RowFields c51{.family = 51, .type = 1, .rom = 256};
    for (const std::string_view lineBreak : {"\n", "\r\n"}) {
        for (const std::size_t length : {TextLineReader::kBufferSize, TextLineReader::kBufferSize + 1}) {
            SCOPED_TRACE(testing::Message() << length << (lineBreak == "\n" ? " LF" : " CR LF"));
            std::string end = ":00000001FF";
            end.resize(length, ' ');
            const Outcome outcome = load(c51, "x.hex", ":0100000011EE" + std::string(lineBreak) + end + std::string(lineBreak));
            if (length == TextLineReader::kBufferSize) {
                EXPECT_EQ(outcome.result, 1);
                EXPECT_EQ(outcome.areas[0][0], 0x11);
                EXPECT_TRUE(outcome.boxes.empty());
            } else {
                EXPECT_EQ(outcome.result, -1);
                EXPECT_EQ(outcome.boxes, std::vector<std::string>{"无效的HEX文件！ / 错误！"});
            }
        }
    }
}

} // namespace
} // namespace tarvix::test
