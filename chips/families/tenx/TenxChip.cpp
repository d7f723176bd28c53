#include "chips/families/tenx/TenxChip.h"

#include "chips/RecordLines.h"
#include "chips/TextLineReader.h"
#include "chips/families/tenx/TenxHexReader.h"
#include "chips/families/tenx/TenxModelTable.h"

#include <algorithm>

namespace tarvix {

using namespace tenx;

namespace {

constexpr std::uint16_t StepMask = 0xFE; // check ID .. lock
constexpr std::uint16_t Steps = 0x36;    // check ID, erase, program, verify

constexpr std::string_view HexFailedReason = "打开Hex文件错误或Hex文件的长度超出了所选芯片的容量！";
constexpr std::string_view ProtectedTotalLabel = "保密后（旧）";

// The type-11 row of ZK807: bits 0 and 3 of program byte 8191 follow the third code.
constexpr int TypeElevenFamily = 19;
constexpr int TypeElevenType = 11;
constexpr int TypeElevenByte = 8191;
constexpr std::uint8_t TypeElevenBits = 0x09;

} // namespace

TENXChip::TENXChip(const ChipInit& init)
    : TENXChip(init, TENXChipTraits)
{
}

TENXChip::TENXChip(const ChipInit& init, const ModelTraits& traits)
    : FamilyChip(init, traits)
{
    SetStepMask(StepMask);
    SetSteps(Steps);
    setOptionTable(*this, traits.optionFields);
    if (traits.optionWordInProgram) {
        optionsInRom_ = true;
        optionAddress_ = GetRomSize() - 1;
        optionByteCount_ = 1;
    }
}

ChecksumContext TENXChip::context() const
{
    return {host().oldAlgorithm(), host().chipReadBack()};
}

void TENXChip::BlankBuffers()
{
    switch (traits_.blanking) {
    case Blanking::Zero:
        std::ranges::fill(programArea(), 0x00);
        std::ranges::fill(optionArea(), 0x00);
        std::ranges::fill(dataArea(), 0x00);
        return;
    case Blanking::ProgramOptionBlank:
        std::ranges::fill(programArea(), 0xFF);
        std::ranges::fill(optionArea(), 0xFF);
        return;
    case Blanking::ProgramBlank: std::ranges::fill(programArea(), 0xFF); return;
    }
}

int TENXChip::LoadImageFile(const std::filesystem::path& path)
{
    const int result = loadHexOrBinImage(*this, host(), path, HexFailedReason, [this](TextLineReader& lines) {
        TenxHexReader reader(programArea(), optionArea(), static_cast<std::uint32_t>(GetRomSize()));
        return readRecordLines(lines, reader, host());
    });
    if (result != 1 || !traits_.fixesTypeElevenByte || GetClass() != TypeElevenFamily
        || GetSubClass() != TypeElevenType)
        return result;
    // A smaller program has no byte 8191 to set.
    const auto program = programArea();
    if (program.size() <= TypeElevenByte) return result;
    std::uint8_t& byte = program[TypeElevenByte];
    byte = static_cast<std::uint8_t>(GetThirdClass() == 1 ? byte & ~TypeElevenBits : byte | TypeElevenBits);
    UpdateChecksums(0);
    AttachHexViews(0);
    return result;
}

void TENXChip::EditOptions()
{
    if (editOptionListWords(*this, host())) refreshAfterOptionEdit(*this, optionsInRom_);
}

void TENXChip::OnOptionChanged(IOptionListView& dialog, int kind)
{
    if (kind == 0) applyOptionListChange(*this, dialog, traits_.optionFields);
}

std::uint16_t TENXChip::GetRomChecksum()
{
    return reportRomChecksum(host(), romChecksum(traits_, areasOf(*this), context()));
}

std::uint16_t TENXChip::GetOptionChecksum()
{
    return optionChecksum(traits_, areasOf(*this), context());
}

std::uint32_t TENXChip::GetImageCrc()
{
    return traits_.rules == Rules::Family ? BaseChip::GetImageCrc() : imageCrc(traits_, areasOf(*this));
}

std::uint16_t TENXChip::GetProtectedChecksum()
{
    return protectedChecksum(traits_, areasOf(*this));
}

void TENXChip::ShowRomChecksum(int readBack)
{
    BaseChip::ShowRomChecksum(readBack);
    if (traits_.protectedChecksum == ProtectedRule::None || !host().oldAlgorithm()) return;
    // The label stays until the main dialog resets its labels.
    host().setLabel(IChipHost::Label::Total, ProtectedTotalLabel);
    host().setField(IChipHost::Field::Total, ChecksumText(GetProtectedChecksum()));
}

void TENXChip::UpdateChecksums(int readBack)
{
    if (traits_.rules == Rules::Family) {
        BaseChip::UpdateChecksums(readBack);
        return;
    }
    showChecksumDisplay(*this, host(), checksumDisplay(traits_, areasOf(*this), context()), readBack);
}

} // namespace tarvix
