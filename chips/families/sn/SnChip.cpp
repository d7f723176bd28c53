#include "chips/families/sn/SnChip.h"

#include "chips/ByteSum.h"
#include "chips/ChipClass.h"
#include "chips/FillWords.h"
#include "chips/IChipDialogs.h"
#include "chips/JobSettings.h"
#include "chips/OptionViews.h"
#include "chips/families/FamilyCommon.h"
#include "chips/families/sn/SnOptionWords.h"
#include "platform/ReadOnlyFile.h"

#include <algorithm>

namespace tarvix {

using namespace sn;
using namespace family;

namespace {

constexpr std::uint16_t StepMask = STEP_BLANK_CHECK | STEP_PROGRAM | STEP_VERIFY | STEP_ROLLING_CODE;
constexpr std::uint16_t DefaultSteps = STEP_PROGRAM | STEP_VERIFY;
constexpr std::size_t TailBytes = 8;
constexpr std::uint16_t Marker = 0xFA5A;
constexpr std::size_t Sn8Head = 256;
// ZK702 and ZK703 edit the last three words.
constexpr int ListWords = 3;
constexpr std::size_t P11Byte = 2047;
constexpr std::string_view P11Warning = "检测到P11开漏输出功能已开启，\r\n若无需此功能请在选项配置中关闭！";
constexpr std::string_view P11Caption = "提示！";
constexpr std::string_view ProtectedLabel = "保密区";
// ZK701's option bytes of a protected chip read back: the checksum it reports, and its flag.
constexpr std::size_t ReportedChecksum = 28;
constexpr std::size_t ReportedFlag = 30;

} // namespace

SNChip::SNChip(const ChipInit& init, const ModelTraits& traits)
    : FamilyChip(init, traits)
{
    if (!traits.series.empty()) SetSeriesName(std::string(traits.series));
    SetStepMask(StepMask);
    SetSteps(DefaultSteps);
    if (traits.editor == Editor::OptionList) {
        setOptionTable(*this, traits.optionFields);
        optionsInRom_ = true;
        optionAddress_ = GetRomSize() - ListWords;
        optionByteCount_ = ListWords;
    }
    // The tail holds 8 bytes, and none in a program shorter than that.
    if (!traits.ownOptionBuffer) limitOptionBytes(tail().size());
}

std::span<std::uint8_t> SNChip::tail()
{
    const auto program = programArea();
    return program.size() < TailBytes ? std::span<std::uint8_t>{} : program.last(TailBytes);
}

std::span<std::uint8_t> SNChip::GetOptionBuffer()
{
    return traits_.ownOptionBuffer ? BaseChip::GetOptionBuffer() : tail();
}

std::uint16_t SNChip::GetSteps()
{
    const std::uint16_t steps = BaseChip::GetSteps();
    const auto program = programArea();
    return stepsWithLock(steps, !bitOf(byteAt(program, static_cast<long long>(program.size()) - 2), 1));
}

void SNChip::BlankBuffers()
{
    const auto program = programArea();
    std::ranges::fill(program, 0xFF);
    if (program.size() >= 4) FillWords(program.last(4), Marker, 1);
    // With 3 or 4 option words this covers the marker again.
    std::ranges::fill(optionArea(), 0xFF);
}

int SNChip::LoadImageFile(const std::filesystem::path& path)
{
    // Read whatever the file is called: the image is known by its length.
    const auto program = programArea();
    const auto file = readWholeFile(path, program.size() + Sn8Head);
    if (file.result == FileRead::Unreadable) return 0;
    if (file.result == FileRead::TooLarge || file.bytes.size() != program.size() + Sn8Head) return -1;

    ClearChecksumDisplay(host());
    std::copy(file.bytes.begin() + Sn8Head, file.bytes.end(), program.begin());
    UpdateChecksums(0);
    AttachHexViews(0);
    if (traits_.p11Warning && program.size() > P11Byte && (program[P11Byte] & 0x80) != 0)
        host().message(P11Warning, P11Caption, kMessageOk);
    return 1;
}

std::uint16_t SNChip::corrected(unsigned sum)
{
    const auto program = programArea();
    const std::size_t size = program.size();
    if (size < 6) return static_cast<std::uint16_t>(sum);
    const unsigned b6 = program[size - 6];
    const unsigned b5 = program[size - 5];
    const unsigned b1 = program[size - 1];
    sum = sum - b6 - b5 + 0xFF;
    if (traits_.checksum == ChecksumRule::R1P1) return static_cast<std::uint16_t>(sum + (b5 | 0x01));
    return static_cast<std::uint16_t>(sum + (b5 | 0xE1) - b1 + (b1 | 0xC0));
}

std::uint16_t SNChip::GetRomChecksum()
{
    return corrected(ByteSum(programArea()));
}

std::uint16_t SNChip::GetProtectedChecksum()
{
    const auto program = programArea();
    unsigned sum = 0;
    for (std::size_t i = 2; i < program.size(); i += 4)
        sum += program[i] + byteAt(program, static_cast<long long>(i) + 1, 0x00);
    return corrected(sum);
}

std::uint16_t SNChip::GetOptionChecksum()
{
    return traits_.ownOptionBuffer ? 0 : BaseChip::GetOptionChecksum();
}

void SNChip::ShowRomChecksum(int readBack)
{
    using Field = IChipHost::Field;
    if (!traits_.ownOptionBuffer) {
        host().setLabel(IChipHost::Label::OptionArea, ProtectedLabel);
        host().setField(Field::Rom, ChecksumText(GetRomChecksum()));
        host().setField(Field::Option, ChecksumText(GetProtectedChecksum()));
        return;
    }
    // A protected chip read back reports its checksum in its option area; an area too short to
    // hold it counts as unprotected.
    const auto option = optionArea();
    const bool reported = readBack == 1 && option.size() > ReportedFlag && (option[ReportedFlag] & 0x02) != 0;
    const std::uint16_t rom = reported
                                  ? static_cast<std::uint16_t>(option[ReportedChecksum] | option[ReportedChecksum + 1] << 8)
                                  : GetRomChecksum();
    host().setField(Field::Rom, ChecksumText(rom));
}

void SNChip::ShowOptionChecksum()
{
    if (!traits_.ownOptionBuffer) BaseChip::ShowOptionChecksum();
}

void SNChip::EditOptions()
{
    if (traits_.editor == Editor::OptionList)
        editOptionList();
    else
        editDialogOptions();
}

void SNChip::editDialogOptions()
{
    const auto program = programArea();
    const auto size = static_cast<long long>(program.size());
    const auto word = [&](long long high) {
        return static_cast<std::uint16_t>(byteAt(program, high) << 8 | byteAt(program, high + 1));
    };
    // The dialog reads A and B high byte first.
    SnOptionWords staged(traits_, GetModelName(), word(size - 2), word(size - 6));
    if (!host().dialogs().runSnConfig(staged)) return;
    setByte(program, size - 1, static_cast<std::uint8_t>(staged.wordA() & 0xFF));
    setByte(program, size - 2, static_cast<std::uint8_t>(staged.wordA() >> 8));
    setByte(program, size - 5, static_cast<std::uint8_t>(staged.wordB() & 0xFF));
    setByte(program, size - 6, static_cast<std::uint8_t>(staged.wordB() >> 8));
    refreshAfterOptionEdit(*this, false);
}

void SNChip::editOptionList()
{
    if (editOptionListWords(*this, host())) refreshAfterOptionEdit(*this, traits_.attachBeforeChecksums);
}

void SNChip::OnOptionChanged(IOptionListView& dialog, int kind)
{
    if (traits_.editor == Editor::OptionList && kind == 0) applyOptionListChange(*this, dialog, traits_.optionFields);
}

void RegisterSnChips(ChipRegistry& registry)
{
    registry.add<Chip_SN2501B>(ChipClassId::Chip_SN2501B);
    registry.add<Chip_SN2711B>(ChipClassId::Chip_SN2711B);
    registry.add<Chip_SN2602C>(ChipClassId::Chip_SN2602C);
    registry.add<Chip_SN2722>(ChipClassId::Chip_SN2722);
    registry.add<Chip_SN2614>(ChipClassId::Chip_SN2614);
    registry.add<Chip_SN2712>(ChipClassId::Chip_SN2712);
    registry.add<Chip_ZK701>(ChipClassId::Chip_ZK701);
    registry.add<Chip_ZK702>(ChipClassId::Chip_ZK702);
    registry.add<Chip_ZK704>(ChipClassId::Chip_ZK704);
    registry.add<Chip_ZK703>(ChipClassId::Chip_ZK703);
    registry.add<Chip_ZK705>(ChipClassId::Chip_ZK705);
}

} // namespace tarvix
