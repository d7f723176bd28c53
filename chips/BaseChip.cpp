#include "chips/BaseChip.h"

#include "chips/ByteSum.h"
#include "chips/Crc.h"

#include <algorithm>
#include <cstdio>

namespace tarvix {

namespace {

std::size_t roundUpToWord(std::size_t bytes)
{
    return (bytes + 3) / 4 * 4;
}

// Little-endian 16-bit words; an odd last byte is not a word.
std::uint16_t wordSum(std::span<const std::uint8_t> bytes)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        sum += bytes[i] | bytes[i + 1] << 8;
    return static_cast<std::uint16_t>(sum);
}

std::vector<std::uint8_t> zeroedBuffer(std::size_t bytes)
{
    return std::vector<std::uint8_t>(bytes, 0);
}

std::string modelOf(const TypeRow& row)
{
    return row.text(TypeColumn::Model);
}
} // namespace

std::span<std::uint8_t> BaseChip::leading(std::span<std::uint8_t> buffer, long long bytes)
{
    return buffer.first(static_cast<std::size_t>(std::clamp<long long>(bytes, 0, static_cast<long long>(buffer.size()))));
}

std::string ChecksumText(std::uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
}

std::string WideChecksumText(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

void ClearChecksumFields(IChipHost& host)
{
    for (const auto field : {IChipHost::Field::Rom, IChipHost::Field::Option, IChipHost::Field::Total,
                             IChipHost::Field::Crc, IChipHost::Field::Data})
        host.setField(field, "");
}

void ClearChecksumDisplay(IChipHost& host)
{
    ClearChecksumFields(host);
    host.setMergedChecksumText("");
}

bool BaseChip::acceptRow(const TypeRow& row, const AreaMinimums& minimums, IChipHost& host)
{
    const int width = row.number(TypeColumn::InsWidth);
    if (width < 1 || width > 16) {
        host.addLog("型号 " + modelOf(row) + " 的指令宽度 " + std::to_string(width) + " 不在 1..16 之内，未建立芯片");
        return false;
    }
    const long long bytesPerWord = width > 8 ? 2 : 1;
    const long long romBytes = bytesPerWord * row.number(TypeColumn::RomSize);
    const long long optionBytes = bytesPerWord * row.number(TypeColumn::OptionSize);
    const long long dataBytes = row.number(TypeColumn::EepromSize);
    const auto usable = [](long long bytes) { return bytes >= 0 && bytes <= MaxAreaBytes; };
    if (!usable(romBytes) || !usable(optionBytes) || !usable(dataBytes)) {
        host.addLog("型号 " + modelOf(row) + " 的区域大小无效（程序区 " + row.text(TypeColumn::RomSize) + "，选项区 "
                    + row.text(TypeColumn::OptionSize) + "，数据区 " + row.text(TypeColumn::EepromSize)
                    + "），未建立芯片");
        return false;
    }
    if (romBytes < minimums.programBytes || optionBytes < minimums.optionBytes || dataBytes < minimums.dataBytes)
        host.addLog("型号 " + modelOf(row) + " 的区域小于该芯片所需（程序区 " + std::to_string(minimums.programBytes)
                    + " 字节，选项区 " + std::to_string(minimums.optionBytes) + " 字节，数据区 "
                    + std::to_string(minimums.dataBytes) + " 字节），已按所需大小分配");
    return true;
}

BaseChip::BaseChip(const ChipInit& init, int romBase, int optionAddress)
    : optionAddress_(optionAddress)
    , host_(init.host())
    , modelName_(init.row().text(TypeColumn::Model))
    , class_(init.row().number(TypeColumn::Class))
    , subClass_(init.row().number(TypeColumn::SubClass))
    , thirdClass_(init.row().number(TypeColumn::ThirdClass))
    , romSize_(init.row().number(TypeColumn::RomSize))
    , optionSize_(init.row().number(TypeColumn::OptionSize))
    , eepromSize_(init.row().number(TypeColumn::EepromSize))
    , insWidth_(init.row().number(TypeColumn::InsWidth))
    , romBase_(romBase)
{
    optionWordCount_ = optionSize_;
    const AreaMinimums& minimums = init.minimums();
    const auto programBytes = static_cast<std::size_t>(std::max(GetRomByteSize(), minimums.programBytes));
    const auto optionBytes = roundUpToWord(static_cast<std::size_t>(std::max(GetOptionByteSize(), minimums.optionBytes)));
    const auto dataBytes = roundUpToWord(static_cast<std::size_t>(std::max(eepromSize_, minimums.dataBytes)));
    program_ = zeroedBuffer(programBytes);
    option_ = zeroedBuffer(optionBytes);
    data_ = zeroedBuffer(dataBytes);
    if (isWordWide()) {
        swappedProgram_ = zeroedBuffer(programBytes);
        swappedOption_ = zeroedBuffer(optionBytes);
    }
}

void BaseChip::limitOptionBytes(std::size_t bytes)
{
    const int words = static_cast<int>(std::min<std::size_t>(bytes / static_cast<std::size_t>(bytesPerWord()),
                                                             static_cast<std::size_t>(optionSize_)));
    optionSize_ = words;
    optionWordCount_ = std::min(optionWordCount_, words);
}

std::uint16_t BaseChip::GetSteps()
{
    return steps_;
}

std::span<std::uint8_t> BaseChip::GetOptionBuffer()
{
    return option_;
}

std::span<std::uint8_t> BaseChip::GetSwappedOptionBuffer()
{
    return swappedOption_;
}

void BaseChip::BlankBuffers() {}

void BaseChip::InitOptionDialog(IOptionListView&) {}

void BaseChip::OnOptionChanged(IOptionListView&, int) {}

void BaseChip::InitOptionDialog(IOptionBitView&) {}

void BaseChip::OnOptionChanged(IOptionBitView&, int) {}

std::uint16_t BaseChip::GetRomChecksum()
{
    return ByteSum(programArea());
}

std::uint16_t BaseChip::GetRomByteSum()
{
    return ByteSum(programArea());
}

std::uint16_t BaseChip::GetRomWordSum()
{
    return wordSum(programArea());
}

std::uint16_t BaseChip::GetOptionChecksum()
{
    return optionSize_ == 0 ? 0 : GetOptionByteSum();
}

std::uint16_t BaseChip::GetOptionByteSum()
{
    return ByteSum(optionArea());
}

std::uint16_t BaseChip::GetOptionWordSum()
{
    return wordSum(leading(option_, GetOptionByteSize()));
}

int BaseChip::GetAuxChecksum(int)
{
    return 0;
}

std::uint16_t BaseChip::GetEepromChecksum()
{
    return ByteSum(dataArea());
}

std::uint16_t BaseChip::GetEepromByteSum()
{
    return ByteSum(dataArea());
}

std::uint32_t BaseChip::GetRomCrc(int)
{
    return Crc32Words(programArea(), Crc32Start);
}

std::uint32_t BaseChip::GetImageCrc()
{
    const std::uint32_t crc = BaseChip::GetRomCrc(0);
    if (optionSize_ == 0)
        return crc;
    // A partial last option word is read whole, spare bytes included.
    return Crc32Words(leading(option_, static_cast<long long>(roundUpToWord(static_cast<std::size_t>(GetOptionByteSize())))), crc);
}

void BaseChip::AttachHexViews(int)
{
    IAreaView& program = host_.view(ChipArea::Program);
    IAreaView& option = host_.view(ChipArea::Option);
    IAreaView& data = host_.view(ChipArea::Data);
    const bool writable = host_.editMode();

    if (!isWordWide()) {
        program.setCapacity(16);
        option.setCapacity(16);
        data.setCapacity(16);
        program.setGroupSize(1);
        option.setGroupSize(1);
        data.setGroupSize(1);
        // The views keep a wide chip's word width across attaches; every digit fits a byte.
        program.setWordWidth(8);
        option.setWordWidth(8);
        program.attach(programArea(), writable);
        option.attach(optionArea(), writable);
        data.attach(dataArea(), writable);
        return;
    }

    program.setCapacity(32);
    option.setCapacity(32);
    data.setCapacity(16);
    program.setGroupSize(2);
    option.setGroupSize(2);
    data.setGroupSize(1);
    program.setWordWidth(insWidth_);
    option.setWordWidth(insWidth_);

    // The pages show each 16-bit word high byte first.
    const auto swapInto = [](std::span<std::uint8_t> copy, std::span<const std::uint8_t> source) {
        std::fill(copy.begin(), copy.end(), 0);
        const std::size_t whole = std::min(copy.size(), source.size()) / 2 * 2;
        for (std::size_t i = 0; i < whole; i += 2) {
            copy[i] = source[i + 1];
            copy[i + 1] = source[i];
        }
    };
    const auto swappedProgram = leading(swappedProgram_, GetRomByteSize());
    const auto swappedOption = leading(swappedOption_, GetOptionByteSize());
    swapInto(swappedProgram, programArea());
    swapInto(swappedOption, optionArea());
    program.attach(swappedProgram, writable);
    option.attach(swappedOption, writable);
    data.attach(dataArea(), writable);
}

void BaseChip::ShowRomChecksum(int)
{
    host_.setField(IChipHost::Field::Rom, ChecksumText(GetRomChecksum()));
}

void BaseChip::ShowOptionChecksum()
{
    if (optionSize_ != 0)
        host_.setField(IChipHost::Field::Option, ChecksumText(GetOptionChecksum()));
}

void BaseChip::ShowEepromChecksum()
{
    if (eepromSize_ != 0)
        host_.setField(IChipHost::Field::Data, ChecksumText(GetEepromChecksum()));
}

void BaseChip::FormatRomChecksum(int)
{
    host_.setMergedChecksumText(ChecksumText(GetRomChecksum()));
}

void BaseChip::UpdateChecksums(int readBack)
{
    std::string crcText;
    if (host_.chipReadBack())
        crcText = ChecksumText(static_cast<std::uint16_t>(GetRomCrc(0)));
    else if (const int mode = host_.checksumMode(); mode == 0 || mode == 1)
        crcText = ChecksumText(static_cast<std::uint16_t>(GetRomCrc(mode)));
    host_.setField(IChipHost::Field::Crc, crcText);
    ShowRomChecksum(readBack);
    ShowOptionChecksum();
    ShowEepromChecksum();
    FormatRomChecksum(readBack);
}

} // namespace tarvix
