#include "JobTestSupport.h"

#include "link/AreaDownload.h"
#include "link/ChipParamBlock.h"
#include "link/ChipReadOut.h"
#include "link/ConnectionEvents.h"
#include "link/FirmwareDownload.h"
#include "link/FirmwareUpdate.h"
#include "link/ProgResult.h"
#include "link/RollingCode.h"
#include "link/Upload.h"

#include <functional>
#include <ostream>

namespace tarvix::sim {

void PrintTo(const SimProgrammer::Read& read, std::ostream* out)
{
    *out << std::hex << std::uppercase << int{read.cls} << ' ' << int{read.sub} << std::dec << ": "
         << read.timeout.count() << " ms";
}

} // namespace tarvix::sim

namespace tarvix {
namespace {

using std::chrono::milliseconds;

// The program's own classes; the simulator does not wait for them, it records them.
const LinkTimeouts kClasses{};
const milliseconds kReply = kClasses.reply;
const milliseconds kArea = kClasses.areaReply;
const milliseconds kFirmware = kClasses.firmwareReply;

// `count` reads waiting on the request `code` (class << 8 | sub-command), each given `timeout`.
struct Reads {
    std::uint16_t code;
    milliseconds timeout;
    int count = 1;
};

std::vector<sim::SimProgrammer::Read> Expand(std::initializer_list<Reads> groups)
{
    std::vector<sim::SimProgrammer::Read> reads;
    for (const Reads& group : groups) {
        for (int k = 0; k < group.count; ++k)
            reads.push_back({static_cast<std::uint8_t>(group.code >> 8), static_cast<std::uint8_t>(group.code), group.timeout});
    }
    return reads;
}

// A programmer that is in its bootloader already, so the image goes to it at once.
const Programmer kBootloader{"bootloader", sim::SimKind::Bootloader, "MCUBOOTLOADER   3", 0};

class ReadTimeouts : public JobTest {
protected:
    ReadTimeouts() : JobTest(kClasses) {}
};

// A command that gave a read no time (0), waited for ever or took another command's class
// would still pass every other test: the simulator answers at once.
TEST_F(ReadTimeouts, EachReadOfEachCommandIsGivenItsClass)
{
    // The fixture chip: 100 program bytes (two reports), 6 option bytes (one), 70 data bytes (two).
    std::vector<std::uint8_t> program(100), option(6), data(70);
    std::array<char, 16> text{};
    std::array<std::uint32_t, 4> values{};
    StatusBlock block{};
    ConnectionEvents events;
    int position = 0;
    const std::vector<std::uint8_t> firmware(1024, 0x3C);
    const std::vector<std::uint8_t> bootloaderImage(0x18000, 0x5A);

    struct Case {
        const char* name;
        const Programmer& programmer;
        std::function<int()> run;
        std::vector<sim::SimProgrammer::Read> reads;
    };
    const Case cases[] = {
        {"status, common", kCommon, [&] { return link.ReadStatusBlock(block); }, Expand({{0xF542, kReply, 2}})},
        {"status, 3.0", kV30, [&] { return link.ReadStatusBlock(block); }, Expand({{0xF542, kReply, 2}})},
        {"version", kCommon, [&] { return link.ReadFirmwareVersion(text); }, Expand({{0xF5C4, kReply}})},
        {"firmware chip", kGang, [&] { return link.ReadFirmwareChip(text); }, Expand({{0xF666, kReply}})},
        {"extra status", kCommon, [&] { return link.ReadExtraStatus(values); }, Expand({{0xF702, kReply}})},
        {"delete image", kCommon, [&] { return link.DeleteImage(0); }, Expand({{0xF5D2, kReply}})},
        {"rolling code", kCommon, [&] { return SetRollingCode(link, job.rollingCode); }, Expand({{0xF533, kReply}})},
        {"chip parameters", kCommon, [&] { return SetChipParams(link, *chip, job); }, Expand({{0xF5B1, kArea}})},
        {"chip parameters, 3.0", kV30, [&] { return SetChipParams(link, *chip, job); }, Expand({{0xF5B1, kArea}})},
        {"program download", kCommon, [&] { return DownloadProgram(link, *chip, "1,2", progress); },
         Expand({{0xF5B2, kArea}})},
        {"program download, 3.0", kV30, [&] { return DownloadProgram(link, *chip, "1,2", progress); },
         Expand({{0xF5B2, kArea}})},
        {"option download", kCommon, [&] { return DownloadOption(link, *chip); }, Expand({{0xF5B3, kArea}})},
        {"data download", kV30, [&] { return DownloadData(link, *chip); }, Expand({{0xF5B4, kArea}})},
        {"program upload", kCommon, [&] { return UploadProgram(link, program, progress); }, Expand({{0xF5C2, kReply, 2}})},
        // 3.0: an acknowledgement before the data.
        {"program upload, 3.0", kV30, [&] { return UploadProgram(link, program, progress); },
         Expand({{0xF5C2, kReply, 3}})},
        {"option upload", kCommon, [&] { return UploadOption(link, option, progress); }, Expand({{0xF5C3, kReply}})},
        // 3.0: a report nobody looks at and the acknowledgement before the data.
        {"option upload, 3.0", kV30, [&] { return UploadOption(link, option, progress); },
         Expand({{0xF5C3, kReply, 3}})},
        {"data upload", kCommon, [&] { return UploadData(link, data); }, Expand({{0xF534, kReply, 2}})},
        {"data upload, 3.0", kV30, [&] { return UploadData(link, data); }, Expand({{0xF534, kReply, 4}})},
        {"chip program read-out", kCommon, [&] { return ReadChipProgram(link, 5, 2, program, progress); },
         Expand({{0xF281, kReply, 2}})},
        {"chip option read-out", kCommon, [&] { return ReadChipOption(link, option); }, Expand({{0xF282, kReply}})},
        {"chip data read-out", kCommon, [&] { return ReadChipData(link, data); }, Expand({{0xF283, kReply, 2}})},
        {"firmware download", kGang, [&] { return SendFirmwareImage(link, firmware, progress, position); },
         Expand({{0xF701, kFirmware}})},
        {"bootloader update", kBootloader,
         [&] { return UpdateFirmware(link, events, bootloaderImage, progress); },
         Expand({{0xF212, kReply}, {0xF2B2, kFirmware}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimProgrammer& device = Open(c.programmer);
        device.state.storedImages = 1;
        ASSERT_EQ(c.run(), PROG_OK);
        EXPECT_EQ(device.Reads(), c.reads);
    }
}

} // namespace
} // namespace tarvix
