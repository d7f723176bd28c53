#include "link/ChipParamBlock.h"

#include "chips/BaseChip.h"
#include "link/LinkCommand.h"
#include "link/PacketBytes.h"
#include "link/ProgCommands.h"
#include "link/ProgResult.h"
#include "platform/Text.h"

#include <algorithm>

namespace tarvix {

namespace {

// The family whose block carries the program CRC instead of the image CRC.
constexpr int kProgramCrcFamily = 12;

// Bytes of the block.
constexpr std::size_t kModelName = 0, kModelNameSize = 14;
constexpr std::size_t kPackageName = 32, kPackageNameSize = 16;
constexpr std::size_t kPins = 48;
constexpr std::size_t kRolling = 78;
constexpr std::size_t kCrc = 120;
constexpr std::size_t kAreaOptions = 124;
constexpr std::size_t kFilePath = 128, kFilePathSize = 64;
constexpr std::size_t kStations = 192;

constexpr std::size_t kCommonLength = 128;

void PutUnits(ChipParamBlock& block, std::size_t at, const std::array<std::uint32_t, 4>& units)
{
    for (std::size_t k = 0; k < units.size(); ++k)
        PutLe16(block, at + 2 * k, units[k]);
}

} // namespace

ChipParamForm ChipParamFormFor(PacketLayout layout, std::string_view identity)
{
    if (layout == PacketLayout::V30)
        return ChipParamForm::V30;
    return identity.find("VIVA-4") != std::string_view::npos ? ChipParamForm::Gang : ChipParamForm::Common;
}

PinNumbers ParsePinList(std::string_view list)
{
    PinNumbers numbers;
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        const std::string_view piece = list.substr(start, comma == std::string_view::npos ? list.npos : comma - start);
        if (numbers.count < kMaxPins)
            numbers.pins[numbers.count++] = static_cast<std::uint8_t>(leadingInt(piece));
        else
            ++numbers.dropped;
        if (comma == std::string_view::npos)
            return numbers;
        start = comma + 1;
    }
}

ChipParamBlock BuildChipParamBlock(ChipParamForm form, BaseChip& chip, const JobSnapshot& job)
{
    ChipParamBlock block{};
    const WriterSettings& writer = job.writer;
    const RollingCodeConfig& rolling = job.rollingCode;

    PutText8(std::span(block).subspan(kModelName, kModelNameSize), chip.GetModelName(), 0);
    block[14] = static_cast<std::uint8_t>(chip.GetClass());
    block[15] = static_cast<std::uint8_t>(chip.GetSubClass());
    block[16] = static_cast<std::uint8_t>(chip.GetThirdClass());
    block[17] = static_cast<std::uint8_t>(chip.GetInsWidth());
    PutLe32(block, 18, static_cast<std::uint32_t>(chip.GetRomSize()));
    PutLe16(block, 22, static_cast<std::uint32_t>(chip.GetOptionSize()));
    PutLe16(block, 24, static_cast<std::uint32_t>(chip.GetEepromSize()));

    PutText8(std::span(block).subspan(kPackageName, kPackageNameSize), writer.packageName, ' ');
    const PinNumbers pins = ParsePinList(writer.pinList);
    std::copy_n(pins.pins.begin(), pins.count, block.begin() + kPins);

    PutLe16(block, 64, chip.GetRomChecksum());
    PutLe16(block, 66, chip.GetRomByteSum());
    PutLe16(block, 68, chip.GetOptionChecksum());
    PutLe16(block, 70, chip.GetOptionByteSum());
    PutLe16(block, 72, chip.GetEepromChecksum());
    PutLe16(block, 74, chip.GetEepromByteSum());
    PutLe16(block, 76, writer.writerFlags);

    block[kRolling] = rolling.addressCount;
    PutLe32(block, 79, rolling.startAddress);
    PutUnits(block, 83, rolling.startUnits);
    PutUnits(block, 91, rolling.endUnits);
    PutUnits(block, 99, rolling.startUnits);
    block[107] = static_cast<std::uint8_t>(rolling.increment);

    const std::uint32_t crc = chip.GetClass() == kProgramCrcFamily ? chip.GetRomCrc(0) : chip.GetImageCrc();
    PutLe16(block, kCrc, crc);
    PutLe16(block, 122, static_cast<std::uint32_t>(chip.GetAuxChecksum(0)));

    switch (form) {
    case ChipParamForm::V30:
        break;
    case ChipParamForm::Common:
        std::copy(writer.areaBytes.begin(), writer.areaBytes.end(), block.begin() + kAreaOptions);
        break;
    case ChipParamForm::Gang:
        block[kAreaOptions] = static_cast<std::uint8_t>(writer.modeCode);
        block[kAreaOptions + 1] = writer.speed;
        block[kAreaOptions + 2] = static_cast<std::uint8_t>(writer.channelCount);
        block[kAreaOptions + 3] = writer.voltage;
        PutText8(std::span(block).subspan(kFilePath, kFilePathSize), job.openedFilePath, 0);
        block[kStations] = writer.stations;
        break;
    }
    return block;
}

std::size_t ChipParamLength(ChipParamForm form, std::uint8_t gangMode)
{
    if (form != ChipParamForm::Gang)
        return kCommonLength;
    return gangMode == 1 ? 192 : 256;
}

int SetChipParams(CProgrammerLink& link, BaseChip& chip, const JobSnapshot& job)
{
    LinkCommand command(link);
    const ChipParamForm form = ChipParamFormFor(command.Layout(), command.Identity());
    const ChipParamBlock block = BuildChipParamBlock(form, chip, job);
    const std::size_t length = ChipParamLength(form, job.gangMode);
    const std::uint16_t sum = ByteSum(std::span(block).first(length));

    ReportPair& pair = command.Main();
    pair.out = MakeRequest(PROG_SET_CHIPPARAM);
    pair.in.fill(0);
    if (form == ChipParamForm::V30) {
        PutBe32(pair.out, 3, static_cast<std::uint32_t>(length));
        PutBe16(pair.out, 7, sum);
    } else {
        pair.out[3] = 0x04;
        PutLe16(pair.out, 4, static_cast<std::uint32_t>(length));
        PutLe16(pair.out, 6, sum);
        PutLe16(pair.out, 8, job.imageNumber);
    }
    if (!command.Write(pair.out))
        return PROG_COMM_ERROR;
    for (std::size_t offset = 0; offset < length; offset += kReportPayload) {
        pair.out.fill(0);
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(offset), kReportPayload, pair.out.begin() + 1);
        if (!command.Write(pair.out))
            return PROG_COMM_ERROR;
    }
    if (!command.Read(pair.in, command.Timeouts().areaReply))
        return PROG_COMM_ERROR;
    if (form == ChipParamForm::V30)
        return pair.in[3] == 0 ? PROG_OK : PROG_FAIL;
    return Be16(pair.in, 4) == sum ? PROG_OK : PROG_FAIL;
}

} // namespace tarvix
