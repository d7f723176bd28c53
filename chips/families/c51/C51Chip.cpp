#include "chips/families/c51/C51Chip.h"

#include "chips/FileBytes.h"
#include "chips/HexRecordReader.h"
#include "chips/IChipDialogs.h"
#include "chips/OptionViews.h"
#include "chips/RecordLines.h"
#include "chips/TextLineReader.h"
#include "chips/families/FamilyCommon.h"
#include "chips/families/c51/C51Blanking.h"
#include "chips/families/c51/C51FixedOptions.h"
#include "chips/families/c51/C51ModelTable.h"

#include <algorithm>

namespace tarvix {

using namespace c51;

namespace {

constexpr int InstructionWidth = 8;

constexpr std::string_view HexFailedReason = "打开Hex文件错误或Hex文件的长度超出了所选芯片的flash范围！";
constexpr std::string_view BinTooLong = "bin文件大小超出范围！";
constexpr std::string_view RangeNotEmpty = "0x1FF0~0x1FFF地址必须为空！";
constexpr std::string_view ErrorCaption = "错误！";

} // namespace

C51Chip::C51Chip(const ChipInit& init)
    : C51Chip(init, C51ChipTraits)
{
}

C51Chip::C51Chip(const ChipInit& init, const ModelTraits& traits)
    : BaseChip(init, 0, 0)
    , traits_(traits)
{
    SetStepMask(traits.stepMask);
    SetSteps(traits.steps);
    if (traits.editor == Editor::OptionList) {
        SetOptionFields(traits.optionFields.data());
        SetOptionFieldCount(static_cast<int>(traits.optionFields.size()));
    }
    optionsInRom_ = traits.optionAddress.area == Area::Program;
    optionByteCount_ = traits.optionByteCount;
    if (optionsInRom_) {
        const BytePos at = traits.optionAddress;
        optionAddress_ = at.offset < 0 ? GetRomByteSize() + at.offset : at.offset;
    }
}

Areas C51Chip::areas()
{
    const long long dataWords = (static_cast<long long>(GetEepromSize()) + 3) / 4 * 4;
    return {programArea(), optionArea(), dataArea(), leading(GetEepromBuffer(), dataWords)};
}

ChecksumContext C51Chip::context() const
{
    return {host().oldAlgorithm(), host().chipReadBack(), host().projectLoaded()};
}

std::uint16_t C51Chip::GetSteps()
{
    const std::uint16_t steps = BaseChip::GetSteps();
    if (traits_.stepsLock.byte.area == Area::None) return steps;
    return stepsWithLock(steps, isLocked(areas(), traits_.stepsLock));
}

void C51Chip::BlankBuffers()
{
    const std::uint8_t chosen = traits_.blanking.program == Fill::Chosen ? host().dialogs().chooseC51FillValue() : 0;
    blankAreas(traits_.blanking, programArea(), optionArea(), dataArea(), chosen);
}

int C51Chip::LoadImageFile(const std::filesystem::path& path)
{
    const int result = loadFamilyImage(path);
    if (result != 1 || traits_.emptyRangeCount == 0) return result;
    // Bytes beyond the program cannot be occupied, so only those inside it are tested.
    const auto program = programArea();
    const auto first = std::min<std::size_t>(static_cast<std::size_t>(traits_.emptyRangeFirst), program.size());
    const auto range = program.subspan(first, std::min<std::size_t>(static_cast<std::size_t>(traits_.emptyRangeCount),
                                                                   program.size() - first));
    if (std::ranges::all_of(range, [](std::uint8_t b) { return b == 0x00; })) return 1;
    host().message(RangeNotEmpty, ErrorCaption, kMessageOk);
    return 0;
}

int C51Chip::loadFamilyImage(const std::filesystem::path& path)
{
    // Refused before anything changes: another kind of file, or one that cannot be read.
    const std::string extension = extensionOf(path);
    if (extension != "hex" && extension != "bin") return 0;
    auto bytes = readAllBytes(path);
    if (!bytes) return 0;

    ClearChecksumDisplay(host());
    BlankBuffers();
    const auto program = programArea();
    if (extension == "hex") {
        TextLineReader lines(std::move(*bytes));
        HexRecordReader reader(program, static_cast<std::uint32_t>(program.size()));
        if (isRefusal(readRecordLines(lines, reader, host()))) {
            host().appendRawLogLine(kHexFailedLine);
            host().appendRawLogLine(HexFailedReason);
            return -1;
        }
    } else {
        if (bytes->size() > program.size()) {
            host().message(BinTooLong, ErrorCaption, kMessageOk);
            return -1;
        }
        std::ranges::copy(*bytes, program.begin());
    }
    UpdateChecksums(0);
    AttachHexViews(0);
    return 1;
}

void C51Chip::EditOptions()
{
    switch (traits_.editor) {
    case Editor::None: return;
    case Editor::OptionList: editOptionList(); return;
    case Editor::OptionBits: editOptionBits(); return;
    case Editor::ZK103Dialog:
    case Editor::ZK104Dialog: editFixedOptions(); return;
    }
}

void C51Chip::editOptionList()
{
    const auto program = programArea();
    const auto option = optionArea();
    if (optionsInRom_) {
        // An option address beyond this program area has no bytes to edit.
        if (optionAddress_ < 0 || static_cast<std::size_t>(optionAddress_) >= program.size()) return;
        const auto at = static_cast<std::size_t>(optionAddress_);
        OptionWords words(program, at, optionByteCount_, InstructionWidth);
        if (!host().dialogs().runOptionList(*this, words)) return;
        words.storeInto(program.subspan(at), static_cast<std::size_t>(optionByteCount_));
    } else {
        OptionWords words(option, 0, GetOptionWordCount(), InstructionWidth);
        if (!host().dialogs().runOptionList(*this, words)) return;
        const std::size_t count = traits_.optionWriteBack < 0 ? option.size()
                                                              : static_cast<std::size_t>(traits_.optionWriteBack);
        words.storeInto(option, count);
    }
    refreshAfterEdit();
}

void C51Chip::editOptionBits()
{
    stagedBits_ = {};
    const bool confirmed = host().dialogs().runOptionBits(*this);
    if (confirmed) {
        // Only the bytes the items edit go back.
        const auto option = optionArea();
        for (const OptionField& item : traits_.optionFields)
            if (const auto value = stagedBits_.word(item.wordIndex))
                setByte(option, item.wordIndex, static_cast<std::uint8_t>(*value));
    }
    stagedBits_ = {};
    if (confirmed) refreshAfterEdit();
}

void C51Chip::editFixedOptions()
{
    const Areas current = areas();
    const auto model = traits_.editor == Editor::ZK104Dialog ? C51FixedOptions::Model::ZK104
                                                             : C51FixedOptions::Model::ZK103;
    C51FixedOptions staged(model, GetModelName(), byteAt(current, optionByte(30)), byteAt(current, optionByte(31)));
    if (!host().dialogs().runC51FixedOptions(staged)) return;
    const auto option = optionArea();
    setByte(option, 30, staged.byte30());
    setByte(option, 31, staged.byte31());
    refreshAfterEdit();
}

void C51Chip::refreshAfterEdit()
{
    refreshAfterOptionEdit(*this, traits_.attachBeforeChecksums);
}

void C51Chip::OnOptionChanged(IOptionListView& dialog, int kind)
{
    if (traits_.editor != Editor::OptionList || kind != 0) return;
    applyListSelection(dialog, traits_.optionFields);
    const int count = optionsInRom_ ? optionByteCount_ : GetOptionSize();
    dialog.showOptionWords(optionListWordsText(dialog.workingWords().bytes(), count, false));
}

void C51Chip::InitOptionDialog(IOptionBitView& dialog)
{
    if (traits_.editor != Editor::OptionBits) return;
    for (const OptionField& item : traits_.optionFields)
        dialog.addItem(item.name);
}

void C51Chip::OnOptionChanged(IOptionBitView& dialog, int kind)
{
    if (traits_.editor != Editor::OptionBits) return;
    const auto item = dialog.selectedItem();
    const OptionField* field = item && *item >= 0 && static_cast<std::size_t>(*item) < traits_.optionFields.size()
                                   ? &traits_.optionFields[static_cast<std::size_t>(*item)]
                                   : nullptr;
    if (kind != 0) {
        if (!item) {
            // The dialog is opening: stage the whole option area.
            stagedBits_ = OptionWords(optionArea(), 0, GetOptionSize(), InstructionWidth);
        } else if (field) {
            dialog.showItemCaption(field->name);
            std::vector<std::string_view> texts;
            for (const OptionChoice& choice : field->choices)
                texts.push_back(choice.text);
            dialog.setValues(texts);
            if (const auto current = matchingChoice(*field, stagedBits_)) dialog.selectValue(*current);
        }
        return;
    }
    if (const auto value = dialog.selectedValue(); field && value) applyOptionChoice(*field, *value, stagedBits_);
    dialog.showOptionWords(optionBitWordsText(stagedBits_.bytes(), GetOptionSize(), false));
}

std::uint16_t C51Chip::GetRomChecksum()
{
    const RomChecksum sum = romChecksum(traits_, areas(), context());
    if (sum.reservedAreaUsed) host().setReservedAreaUsed(*sum.reservedAreaUsed);
    return sum.value;
}

std::uint16_t C51Chip::GetOptionChecksum()
{
    return optionChecksum(traits_, areas(), context());
}

std::uint32_t C51Chip::GetImageCrc()
{
    return traits_.crc == CrcRule::Image ? BaseChip::GetImageCrc() : ownImageCrc(traits_, areas());
}

void C51Chip::ShowOptionChecksum()
{
    // Bytes 30 and 31 are shown even without an option area (they then read as blank).
    if (traits_.option == OptionRule::Bytes30And31)
        host().setField(IChipHost::Field::Option, ChecksumText(GetOptionChecksum()));
    else
        BaseChip::ShowOptionChecksum();
}

void C51Chip::UpdateChecksums(int readBack)
{
    if (traits_.display == Display::Base) {
        BaseChip::UpdateChecksums(readBack);
        return;
    }
    const ChecksumDisplay shown = checksumDisplay(traits_, areas(), context());
    using Field = IChipHost::Field;
    host().setField(Field::Rom, shown.rom);
    host().setField(Field::Option, shown.option);
    host().setField(Field::Data, shown.data);
    host().setField(Field::Total, shown.total);
    host().setField(Field::Crc, shown.crc);
    if (shown.reservedAreaUsed) host().setReservedAreaUsed(*shown.reservedAreaUsed);
    if (shown.thenBaseDisplay) BaseChip::UpdateChecksums(readBack);
}

} // namespace tarvix
