#include "chips/families/c51/C51Chip.h"

#include "chips/HexRecordReader.h"
#include "chips/IChipDialogs.h"
#include "chips/OptionViews.h"
#include "chips/RecordLines.h"
#include "chips/TextLineReader.h"
#include "chips/families/c51/C51Blanking.h"
#include "chips/families/c51/C51FixedOptions.h"
#include "chips/families/c51/C51ModelTable.h"

#include <algorithm>

namespace tarvix {

using namespace c51;

namespace {

constexpr int InstructionWidth = 8;

constexpr std::string_view RangeNotEmpty = "0x1FF0~0x1FFF地址必须为空！";

} // namespace

C51Chip::C51Chip(const ChipInit& init)
    : C51Chip(init, C51ChipTraits)
{
}

C51Chip::C51Chip(const ChipInit& init, const ModelTraits& traits)
    : FamilyChip(init, traits)
{
    SetStepMask(traits.stepMask);
    SetSteps(traits.steps);
    if (traits.editor == Editor::OptionList) setOptionTable(*this, traits.optionFields);
    optionsInRom_ = traits.optionAddress.area == Area::Program;
    optionByteCount_ = traits.optionByteCount;
    if (optionsInRom_) {
        const BytePos at = traits.optionAddress;
        optionAddress_ = at.offset < 0 ? GetRomByteSize() + at.offset : at.offset;
    }
}

ChecksumContext C51Chip::context() const
{
    return {host().oldAlgorithm(), host().chipReadBack(), host().projectLoaded()};
}

std::uint16_t C51Chip::GetSteps()
{
    const std::uint16_t steps = BaseChip::GetSteps();
    if (traits_.stepsLock.byte.area == Area::None) return steps;
    return stepsWithLock(steps, isLocked(areasOf(*this), traits_.stepsLock));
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
    host().message(RangeNotEmpty, kErrorCaption, kMessageOk);
    return 0;
}

int C51Chip::loadFamilyImage(const std::filesystem::path& path)
{
    return loadHexOrBinImage(*this, host(), path, HexFailedFlashReason, [this](TextLineReader& lines) {
        const auto program = programArea();
        HexRecordReader reader(program, static_cast<std::uint32_t>(program.size()));
        return readRecordLines(lines, reader, host());
    });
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
    const auto writeBack = traits_.optionWriteBack < 0 ? std::nullopt
                                                       : std::optional(static_cast<std::size_t>(traits_.optionWriteBack));
    if (editOptionListWords(*this, host(), writeBack)) refreshAfterEdit();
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
    const Areas current = areasOf(*this);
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
    applyOptionListChange(*this, dialog, traits_.optionFields);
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
    return reportRomChecksum(host(), romChecksum(traits_, areasOf(*this), context()));
}

std::uint16_t C51Chip::GetOptionChecksum()
{
    return optionChecksum(traits_, areasOf(*this), context());
}

std::uint32_t C51Chip::GetImageCrc()
{
    return traits_.crc == CrcRule::Image ? BaseChip::GetImageCrc() : ownImageCrc(traits_, areasOf(*this));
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
    showChecksumDisplay(*this, host(), checksumDisplay(traits_, areasOf(*this), context()), readBack);
}

} // namespace tarvix
