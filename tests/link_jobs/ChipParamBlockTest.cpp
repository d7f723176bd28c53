#include "JobTestSupport.h"

#include "link/ChipParamBlock.h"
#include "link/ProgResult.h"

#include <functional>

namespace tarvix {
namespace {

using sim::ReplyFault;

TEST(PinList, SplitsAtCommasAndKeepsSixteenNumbers)
{
    const struct {
        const char* list;
        std::vector<std::uint8_t> pins;
        std::size_t dropped;
    } cases[] = {
        {"", {0}, 0},
        {"1,2,20", {1, 2, 20}, 0},
        {"3,,x5, 7", {3, 0, 0, 7}, 0},
        {"8,", {8, 0}, 0},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 2},
    };
    for (const auto& c : cases) {
        const PinNumbers parsed = ParsePinList(c.list);
        EXPECT_EQ(std::vector<std::uint8_t>(parsed.pins.begin(), parsed.pins.begin() + static_cast<std::ptrdiff_t>(parsed.count)), c.pins) << c.list;
        EXPECT_EQ(parsed.dropped, c.dropped) << c.list;
    }
}

class ChipParams : public JobTest {
protected:
    ChipParams()
    {
        job.writer.packageName = "SOP8";
        job.writer.pinList = "1,2,20";
        job.writer.writerFlags = 0x0734;
        job.writer.modeCode = 0xAA;
        job.writer.channelCount = 4;
        job.writer.voltage = 1;
        job.writer.speed = 1;
        job.writer.stations = 0x0F;
        job.writer.areaBytes = {0x01, 0x04, 0x05, 0x01};
        job.rollingCode.addressCount = 2;
        job.rollingCode.startAddress = 0x00012345;
        job.rollingCode.startUnits = {0x10001, 0x0002, 0, 0};
        job.rollingCode.endUnits = {0xFFFF, 0x00FF, 0, 0};
        job.rollingCode.increment = -2;
        job.imageNumber = 0x0203;
        job.openedFilePath = "/home/u/prog.hex";
    }

    // The block of the fixture chip and job, written out field by field.
    ChipParamBlock Expected(ChipParamForm form)
    {
        ChipParamBlock b{};
        const auto put = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
            std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        };
        const auto putText = [&](std::size_t at, std::string_view text) { std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(at)); };
        putText(0, "TX61F02A");
        put(14, {5, 2, 1, 14, 50, 0, 0, 0, 3, 0, 70, 0});
        putText(32, "SOP8            ");
        put(48, {1, 2, 20});
        const std::uint16_t rom = Sum(Program()), option = Sum(Option()), data = Sum(Data());
        put(64, {0xB2, 0xA1, std::uint8_t(rom), std::uint8_t(rom >> 8), 0xD4, 0xC3, std::uint8_t(option),
                 std::uint8_t(option >> 8), 0xF6, 0xE5, std::uint8_t(data), std::uint8_t(data >> 8), 0x34, 0x07});
        put(78, {2, 0x45, 0x23, 0x01, 0x00});
        put(83, {0x01, 0, 0x02, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0x01, 0, 0x02, 0, 0, 0, 0, 0, 0xFE});
        put(120, {0xDF, 0x9B, 0, 0});
        if (form == ChipParamForm::Common)
            put(124, {0x01, 0x04, 0x05, 0x01});
        if (form == ChipParamForm::Gang) {
            put(124, {0xAA, 1, 4, 1});
            putText(128, "/home/u/prog.hex");
            put(192, {0x0F});
        }
        return b;
    }
};

TEST_F(ChipParams, EachProgrammerReceivesItsBlockByteForByte)
{
    const struct {
        Programmer programmer;
        std::uint8_t gangMode;
        ChipParamForm form;
        std::size_t length;
    } cases[] = {
        {kCommon, 0, ChipParamForm::Common, 128},
        {kV30, 0, ChipParamForm::V30, 128},
        {kGang, 1, ChipParamForm::Gang, 192},
        {kGang, 2, ChipParamForm::Gang, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.programmer.name) + " gang mode " + std::to_string(c.gangMode));
        sim::SimProgrammer& device = Open(c.programmer);
        job.gangMode = c.gangMode;
        ASSERT_EQ(SetChipParams(link, *chip, job), PROG_OK);

        const ChipParamBlock expected = Expected(c.form);
        EXPECT_EQ(device.state.job.chipParams, Slice(expected, 0, c.length));
        const auto sent = device.Received();
        ASSERT_EQ(sent.size(), 1 + c.length / 64);
        const std::uint16_t sum = Sum(Slice(expected, 0, c.length));
        if (c.form == ChipParamForm::V30) {
            EXPECT_EQ(Slice(sent[0], 0, 9), (std::vector<std::uint8_t>{0, 0xF5, 0xB1, 0, 0, 0, 0x80, std::uint8_t(sum >> 8), std::uint8_t(sum)}));
            EXPECT_EQ(Slice(sent[0], 9, 56), std::vector<std::uint8_t>(56, 0));
        } else {
            EXPECT_EQ(Slice(sent[0], 0, 10), (std::vector<std::uint8_t>{0, 0xF5, 0xB1, 0x04, std::uint8_t(c.length), std::uint8_t(c.length >> 8),
                                                                         std::uint8_t(sum), std::uint8_t(sum >> 8), 0x03, 0x02}));
            EXPECT_EQ(device.state.job.imageNumber, 0x0203);
        }
    }
}

TEST_F(ChipParams, TextsAreCutOrPaddedAndFamily12CarriesTheProgramCrc)
{
    chip = MakeChip(FixtureRow("ABCDEFGHIJKLMNOP", "12"));
    job.writer.packageName.clear();
    job.writer.pinList.clear();
    job.openedFilePath = std::string(70, 'p');
    const ChipParamBlock block = BuildChipParamBlock(ChipParamForm::Gang, *chip, job);
    EXPECT_EQ(Slice(block, 0, 14), Slice(std::string_view("ABCDEFGHIJKLMN"), 0, 14));
    EXPECT_EQ(Slice(block, 32, 16), std::vector<std::uint8_t>(16, ' '));
    EXPECT_EQ(Slice(block, 48, 16), std::vector<std::uint8_t>(16, 0));
    EXPECT_EQ(Slice(block, 120, 2), (std::vector<std::uint8_t>{0xE0, 0xAC}));
    EXPECT_EQ(Slice(block, 128, 64), std::vector<std::uint8_t>(64, 'p'));
    EXPECT_EQ(block[192], 0x0F);
}

TEST_F(ChipParams, NonAsciiTextsSendTheLowByteOfEachCharacter)
{
    job.writer.packageName = "DIP\xC3\xA9";  // DIPé
    const ChipParamBlock block = BuildChipParamBlock(ChipParamForm::Common, *chip, job);
    EXPECT_EQ(Slice(block, 32, 5), (std::vector<std::uint8_t>{'D', 'I', 'P', 0xE9, ' '}));
}

TEST_F(ChipParams, MorePinsThanTheBlockHoldsNeverReachTheChecksums)
{
    job.writer.pinList = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,99,98";
    const ChipParamBlock block = BuildChipParamBlock(ChipParamForm::Common, *chip, job);
    EXPECT_EQ(block[63], 16);
    EXPECT_EQ(Slice(block, 64, 2), (std::vector<std::uint8_t>{0xB2, 0xA1}));
}

TEST_F(ChipParams, RepliesGiveTheirResults)
{
    const struct {
        const char* name;
        Programmer programmer;
        std::function<void(sim::SimProgrammer&)> fault;
        int result;
    } cases[] = {
        {"refused, 3.0 status", kV30, [](auto& d) { d.FailCommands(true); }, PROG_FAIL},
        {"refused, other sum", kCommon, [](auto& d) { d.FailCommands(true); }, PROG_FAIL},
        {"echo is not examined", kCommon, [](auto& d) { d.SpoilNextReply(ReplyFault::WrongEcho); }, PROG_OK},
        {"silence", kV30, [](auto& d) { d.DropReplies(1); }, PROG_COMM_ERROR},
        {"unplugged mid-block", kGang, [](auto& d) { d.UnplugAfterReports(2); }, PROG_COMM_ERROR},
    };
    for (const auto& c : cases) {
        sim::SimProgrammer& device = Open(c.programmer);
        c.fault(device);
        EXPECT_EQ(SetChipParams(link, *chip, job), c.result) << c.name;
    }
}

TEST_F(ChipParams, WithoutAProgrammerNothingIsSent)
{
    sim::SimProgrammer& device = Open(kCommon);
    link.Detach();
    EXPECT_EQ(SetChipParams(link, *chip, job), PROG_COMM_ERROR);
    EXPECT_TRUE(device.Received().empty());
}

} // namespace
} // namespace tarvix
