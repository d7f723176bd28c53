#include "chips/families/FamilyCommon.h"

#include "chips/BaseChip.h"
#include "chips/IChipDialogs.h"
#include "chips/JobSettings.h"
#include "chips/OptionViews.h"
#include "chips/OptionWords.h"
#include "chips/TextLineReader.h"
#include "platform/ReadOnlyFile.h"

#include <algorithm>
#include <cctype>

namespace tarvix::family {

namespace {

// The first bytes of a buffer, never past its end.
std::span<const std::uint8_t> leading(std::span<const std::uint8_t> buffer, long long bytes)
{
    return buffer.first(static_cast<std::size_t>(std::clamp<long long>(bytes, 0, static_cast<long long>(buffer.size()))));
}

} // namespace

Areas areasOf(BaseChip& chip)
{
    const long long dataWords = (static_cast<long long>(chip.GetEepromSize()) + 3) / 4 * 4;
    return {leading(chip.GetRomBuffer(), chip.GetRomByteSize()), leading(chip.GetOptionBuffer(), chip.GetOptionByteSize()),
            leading(chip.GetEepromBuffer(), chip.GetEepromSize()), leading(chip.GetEepromBuffer(), dataWords)};
}

std::uint8_t byteAt(const Areas& areas, BytePos pos)
{
    const auto bytes = pos.area == Area::Program ? areas.program
                       : pos.area == Area::Option ? areas.option
                                                  : std::span<const std::uint8_t>{};
    const long long size = static_cast<long long>(bytes.size());
    return byteAt(bytes, pos.offset < 0 ? size + pos.offset : pos.offset);
}

std::uint16_t wordAt(const Areas& areas, BytePos pos)
{
    return static_cast<std::uint16_t>(byteAt(areas, pos) << 8 | byteAt(areas, {pos.area, pos.offset + 1}));
}

bool isLocked(const Areas& areas, const LockBit& lock)
{
    if (lock.byte.area == Area::None) return false;
    const bool set = bitOf(byteAt(areas, lock.byte), lock.bit);
    return set == lock.lockedWhenSet;
}

std::uint8_t byteAt(std::span<const std::uint8_t> area, long long index, std::uint8_t outside)
{
    return index >= 0 && index < static_cast<long long>(area.size()) ? area[static_cast<std::size_t>(index)] : outside;
}

std::uint16_t littleWordAt(std::span<const std::uint8_t> area, long long index, std::uint8_t outside)
{
    return static_cast<std::uint16_t>(byteAt(area, index, outside) | byteAt(area, index + 1, outside) << 8);
}

void setByte(std::span<std::uint8_t> area, long long index, std::uint8_t value)
{
    if (index >= 0 && index < static_cast<long long>(area.size())) area[static_cast<std::size_t>(index)] = value;
}

std::uint16_t stepsWithLock(std::uint16_t steps, bool locked)
{
    return static_cast<std::uint16_t>(locked ? steps | STEP_LOCK : steps & ~STEP_LOCK);
}

void setLittleWord(std::span<std::uint8_t> area, int index, std::uint16_t value)
{
    setByte(area, index, static_cast<std::uint8_t>(value));
    setByte(area, index + 1, static_cast<std::uint8_t>(value >> 8));
}

std::string extensionOf(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string text = name.substr(dot + 1);
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void logRefusedImage(IChipHost& host, std::string_view reason)
{
    host.appendRawLogLine(HexFailedLine);
    host.appendRawLogLine(reason);
}

int loadHexOrBinImage(BaseChip& chip, IChipHost& host, const std::filesystem::path& path,
                      std::string_view hexFailedReason, const std::function<RecordResult(TextLineReader&)>& readHex)
{
    // Refused before anything changes: another kind of file, or one that cannot be read.
    const std::string extension = extensionOf(path);
    const auto blankedProgram = [&chip, &host] {
        ClearChecksumDisplay(host);
        chip.BlankBuffers();
        return chip.GetRomBuffer().first(areasOf(chip).program.size());
    };
    if (extension == "hex") {
        return loadRecordImage(chip, host, path, hexFailedReason, blankedProgram, readHex);
    } else if (extension == "bin") {
        const auto file = readWholeFile(path, areasOf(chip).program.size());
        if (file.result == FileRead::Unreadable) return 0;
        const auto program = blankedProgram();
        if (file.result == FileRead::TooLarge) {
            host.message(BinTooLongText, kErrorCaption, kMessageOk);
            return -1;
        }
        std::ranges::copy(file.bytes, program.begin());
    } else {
        return 0;
    }
    chip.UpdateChecksums(0);
    chip.AttachHexViews(0);
    return 1;
}

int loadRecordImage(BaseChip& chip, IChipHost& host, const std::filesystem::path& path, std::string_view failedReason,
                    const std::function<void()>& blank, const std::function<RecordResult(TextLineReader&)>& readLines)
{
    // The text is read a buffer at a time, so memory does not grow with the file.
    auto lines = TextLineReader::fromFile(path);
    if (!lines) return 0;
    blank();
    const RecordResult result = readLines(*lines);
    // The file stopped being readable part way: reported as a file that cannot be read.
    if (result == RecordResult::Unreadable) return 0;
    if (isRefusal(result)) {
        logRefusedImage(host, failedReason);
        return -1;
    }
    chip.UpdateChecksums(0);
    chip.AttachHexViews(0);
    return 1;
}

void refreshAfterOptionEdit(BaseChip& chip, bool attachFirst)
{
    if (attachFirst) {
        chip.AttachHexViews(0);
        chip.UpdateChecksums(0);
    } else {
        chip.UpdateChecksums(0);
        chip.AttachHexViews(0);
    }
}

void setOptionTable(BaseChip& chip, std::span<const OptionField> fields)
{
    chip.SetOptionFields(fields.data());
    chip.SetOptionFieldCount(static_cast<int>(fields.size()));
}

bool editOptionListWords(BaseChip& chip, IChipHost& host, std::optional<std::size_t> optionWriteBack)
{
    const Areas areas = areasOf(chip);
    const int width = chip.GetInsWidth();
    if (chip.GetOptionsInRom()) {
        const auto program = chip.GetRomBuffer().first(areas.program.size());
        const long long at = static_cast<long long>(optionWordsAreWide(width) ? 2 : 1) * chip.GetOptionAddress();
        // An option address beyond this program area has no words to edit.
        if (at < 0 || static_cast<std::size_t>(at) >= program.size()) return false;
        OptionWords words(program, static_cast<std::size_t>(at), chip.GetOptionByteCount(), width);
        if (!host.dialogs().runOptionList(chip, words)) return false;
        words.storeInto(program.subspan(static_cast<std::size_t>(at)), words.bytes().size());
        return true;
    }
    const auto option = chip.GetOptionBuffer().first(areas.option.size());
    OptionWords words(option, 0, chip.GetOptionWordCount(), width);
    if (!host.dialogs().runOptionList(chip, words)) return false;
    words.storeInto(option, optionWriteBack.value_or(option.size()));
    return true;
}

void applyOptionListChange(BaseChip& chip, IOptionListView& dialog, std::span<const OptionField> fields)
{
    applyListSelection(dialog, fields);
    const int count = chip.GetOptionsInRom() ? chip.GetOptionByteCount() : chip.GetOptionWordCount();
    dialog.showOptionWords(
        optionListWordsText(dialog.workingWords().bytes(), count, optionWordsAreWide(chip.GetInsWidth())));
}

std::uint16_t reportRomChecksum(IChipHost& host, const RomChecksum& sum)
{
    if (sum.reservedAreaUsed) host.setReservedAreaUsed(*sum.reservedAreaUsed);
    return sum.value;
}

void showChecksumDisplay(BaseChip& chip, IChipHost& host, const ChecksumDisplay& shown, int readBack)
{
    using Field = IChipHost::Field;
    host.setField(Field::Rom, shown.rom);
    host.setField(Field::Option, shown.option);
    host.setField(Field::Data, shown.data);
    host.setField(Field::Total, shown.total);
    host.setField(Field::Crc, shown.crc);
    if (shown.reservedAreaUsed) host.setReservedAreaUsed(*shown.reservedAreaUsed);
    if (!shown.thenBaseDisplay) return;
    chip.BaseChip::UpdateChecksums(readBack);
    if (shown.clearCrcAfterBase) host.setField(Field::Crc, "");
}

} // namespace tarvix::family
