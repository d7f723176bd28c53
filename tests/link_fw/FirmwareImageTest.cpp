#include "FirmwareTestSupport.h"

#include "chips/RecordResult.h"
#include "chips/TextLineReader.h"
#include "link/FirmwareImage.h"
#include "support/ReadWatch.h"

#include <gtest/gtest.h>

namespace tarvix {
namespace {

using test::FirmwareHex;
using test::MessageRecorder;
using test::SmallFirmware;

TEST(FirmwareImage, StartsErasedAndTakesAnImageWithItsVersion)
{
    struct Case {
        FirmwareBuffer buffer;
        std::uint32_t window;
        std::size_t versionAt;
    };
    for (const Case& c : {Case{FirmwareBuffer::Image128K, 0x20000, 0x1FFF8}, Case{FirmwareBuffer::Image256K, 0x40000, 0x3FFF8}}) {
        test::FakeFolder folder;
        MessageRecorder messages;
        FirmwareImage image;
        EXPECT_EQ(image.Bytes(c.buffer)[0x8400], 0xFF);
        const auto first = folder.write("a.hex", SmallFirmware(c.window, 0x01020304, 0x11, 0x08008400));
        const auto second = folder.write("b.hex", SmallFirmware(c.window, 100100502, 0x22, 0x08009000));
        ASSERT_EQ(image.Load(first, c.buffer, messages), FirmwareLoad::Loaded);
        EXPECT_EQ(image.Version(c.buffer), 0x01020304u);
        EXPECT_EQ(image.Bytes(c.buffer)[c.versionAt], 0x04);
        EXPECT_EQ(image.Bytes(c.buffer)[0x8400 + 31], 0x11);
        EXPECT_EQ(image.Bytes(c.buffer)[0x8400 + 32], 0xFF);

        // A later image starts from erased flash: nothing of the first one stays.
        ASSERT_EQ(image.Load(second, c.buffer, messages), FirmwareLoad::Loaded);
        EXPECT_EQ(image.Version(c.buffer), 100100502u);
        EXPECT_EQ(image.Bytes(c.buffer)[0x8400], 0xFF);
        EXPECT_EQ(image.Bytes(c.buffer)[0x9000], 0x22);
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST(FirmwareImage, DamagedFilesLeaveTheImageAsItWas)
{
    const std::string good = SmallFirmware(0x20000, 7, 0x5A);
    const std::string cut = good.substr(0, good.rfind(":00000001FF"));
    std::string flipped = good;
    flipped[flipped.find(":10") + 12] = flipped[flipped.find(":10") + 12] == '5' ? '6' : '5';  // data digit, sum kept
    std::string letter = good;
    letter[letter.find(":10") + 11] = 'G';
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"no end record", cut, {}},
        {"no end record, no line end", cut.substr(0, cut.size() - 2), {}},
        {"record sum wrong", flipped, {std::string(kInvalidHexText)}},
        {"not a hex digit", letter, {std::string(kInvalidHexText)}},
        {"empty line inside", "\r\n" + good, {std::string(kInvalidHexText)}},
        {"beyond the window", FirmwareHex({{0x08020000, {1, 2, 3}}}, 7, 0x20000), {std::string(kHexRangeText)}},
        {"outside the buffer", FirmwareHex({{0x00030000, {1, 2, 3}}}, 7, 0x20000), {std::string(kHexRangeText)}},
        {"record without its sum", ":0400000001020304\r\n:00000001FF\r\n", {std::string(kInvalidHexText)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeFolder folder;
        MessageRecorder messages;
        FirmwareImage image;
        ASSERT_EQ(image.Load(folder.write("good.hex", SmallFirmware(0x20000, 3, 0x33)), FirmwareBuffer::Image128K, messages),
                  FirmwareLoad::Loaded);
        EXPECT_EQ(image.Load(folder.write("bad.hex", c.text), FirmwareBuffer::Image128K, messages), FirmwareLoad::Damaged);
        EXPECT_EQ(messages.Texts(), c.boxes);
        EXPECT_EQ(image.Version(FirmwareBuffer::Image128K), 3u);
        EXPECT_EQ(image.Bytes(FirmwareBuffer::Image128K)[0x8400], 0x33);
    }
}

// A firmware file without line breaks costs the text reader's buffer and no more, however large
// (8 GiB, sparse) or however fast it grows: it is damaged as a file of zero bytes is, with the
// same box. So is a sound image whose end record is padded past the buffer.
TEST(FirmwareImage, AFileWithoutLineBreaksIsDamagedAtTheTextBuffer)
{
    test::FakeFolder folder;
    FirmwareImage image;
    const auto boxesOf = [&](const std::filesystem::path& file, FirmwareLoad expected) {
        MessageRecorder messages;
        EXPECT_EQ(image.Load(file, FirmwareBuffer::Image128K, messages), expected);
        return messages.Texts();
    };
    ASSERT_EQ(boxesOf(folder.write("good.hex", SmallFirmware(0x20000, 3, 0x33)), FirmwareLoad::Loaded),
              std::vector<std::string>{});
    const auto zeros = boxesOf(folder.write("zeros.hex", std::string(4096, '\0')), FirmwareLoad::Damaged);
    EXPECT_EQ(zeros, std::vector<std::string>{std::string(kInvalidHexText)});
    const std::string good = SmallFirmware(0x20000, 7, 0x5A);
    const std::string body = good.substr(0, good.rfind(":00000001FF") + 11);
    EXPECT_EQ(boxesOf(folder.write("padded.hex", body + std::string(TextLineReader::kBufferSize, ' ')),
                      FirmwareLoad::Damaged),
              zeros);
    test::ReadWithoutLineBreaks([&](std::uintmax_t size) {
        const auto file = folder.write("huge.hex", "");
        std::filesystem::resize_file(file, size);
        EXPECT_EQ(boxesOf(file, FirmwareLoad::Damaged), zeros);
    });
    EXPECT_EQ(image.Version(FirmwareBuffer::Image128K), 3u) << "the image loaded before stays";
    EXPECT_EQ(boxesOf(folder.write("short.hex", body + std::string(1000, ' ')), FirmwareLoad::Loaded),
              std::vector<std::string>{});
    EXPECT_EQ(image.Version(FirmwareBuffer::Image128K), 7u);
}

TEST(FirmwareImage, MissingFileAndLfLines)
{
    test::FakeFolder folder;
    MessageRecorder messages;
    FirmwareImage image;
    EXPECT_EQ(image.Load(folder.path() / "none.hex", FirmwareBuffer::Image256K, messages), FirmwareLoad::Missing);
    std::string lf = SmallFirmware(0x40000, 9, 0x44, 0x08010000);
    std::erase(lf, '\r');
    EXPECT_EQ(image.Load(folder.write("lf.hex", lf), FirmwareBuffer::Image256K, messages), FirmwareLoad::Loaded);
    EXPECT_EQ(image.Slice(kFirmwareSlice256K).front(), 0x44);
    EXPECT_EQ(image.Slice(kFirmwareSlice256K).size(), 0x30000u);
}

TEST(FirmwareImage, BundledSampleImagesLoad)
{
    struct Case {
        const char* file;
        FirmwareBuffer buffer;
        std::uint32_t version;
    };
    const Case cases[] = {
        {"FW/MCU2.0_Common.hex", FirmwareBuffer::Image256K, 100100501},
        {"FW/ZK101.hex", FirmwareBuffer::Image256K, 100100502},
        {"FW/SN2501B.hex", FirmwareBuffer::Image256K, 100100502},
        {"FW3/ZK101.hex", FirmwareBuffer::Image128K, 300100101},
        {"FW3/E53.hex", FirmwareBuffer::Image128K, 300100101},
        {"Firmware/ZK101.hex", FirmwareBuffer::Image128K, 210401601},
        {"Firmware/ZK801.hex", FirmwareBuffer::Image128K, 210401601},
        {"Firmware_GB/ZK101.hex", FirmwareBuffer::Image128K, 210401601},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MessageRecorder messages;
        FirmwareImage image;
        ASSERT_EQ(image.Load(std::filesystem::path(TARVIX_DATA) / c.file, c.buffer, messages), FirmwareLoad::Loaded);
        EXPECT_EQ(image.Version(c.buffer), c.version);
    }
}

} // namespace
} // namespace tarvix
