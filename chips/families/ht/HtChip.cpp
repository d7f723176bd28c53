#include "chips/families/ht/HtChip.h"

#include "chips/IChipDialogs.h"
#include "chips/families/FamilyCommon.h"
#include "chips/families/ht/HtImageReader.h"
#include "chips/families/ht/HtModelTable.h"
#include "chips/families/ht/HtOptionItems.h"
#include "platform/ReadOnlyFile.h"

#include <algorithm>
#include <vector>

namespace tarvix {

using namespace ht;

namespace {

// The number of option words the option dialogs edit.
constexpr int OptionWordCount = 32;

constexpr std::string_view TailNotEmpty = "0xFE0~0xFFF地址必须为空！";
constexpr std::string_view ScomDriveOn = "已默认开启SCOM大驱动能力！";
constexpr std::string_view NoticeCaption = "提示！";

// ZK404: program words 0xFE0..0xFFF.
constexpr std::size_t TailFirstByte = 0x1FC0;
constexpr std::size_t TailEndByte = 0x2000;
// ZK406: its "High-current SCOM" option.
constexpr std::uint8_t ScomDriveBit = 0x02;
// Option bytes 1, 3, .. 31.
constexpr int OddBytesEnd = 32;

} // namespace

HTChip::HTChip(const ChipInit& init)
    : HTChip(init, HTChipTraits)
{
}

HTChip::HTChip(const ChipInit& init, const ModelTraits& traits)
    : FamilyChip(init, traits)
{
    SetStepMask(traits.stepMask);
    SetSteps(traits.steps);
    optionWordCount_ = OptionWordCount;
    if (!traits.seriesName.empty()) SetSeriesName(std::string(traits.seriesName));
    family::setOptionTable(*this, traits.optionFields);
}

ht::Areas HTChip::areas()
{
    return {programArea(), optionArea(), GetOptionBuffer(), dataArea(), GetSubClass()};
}

void HTChip::BlankBuffers()
{
    std::ranges::fill(programArea(), 0x00);
    std::ranges::fill(optionArea(), 0x00);
    std::ranges::fill(dataArea(), 0xFF);
}

int HTChip::LoadImageFile(const std::filesystem::path& path)
{
    const int result = loadFamilyImage(path);
    if (result == 0) return result;
    switch (traits_.load) {
    case LoadRule::Family: return result;
    case LoadRule::EmptyTail: {
        // Only the words the program holds are tested.
        const auto program = programArea();
        const auto tail = program.subspan(std::min(TailFirstByte, program.size()));
        const auto used = tail.first(std::min(tail.size(), TailEndByte - TailFirstByte));
        const bool loaded = result == 1 || result == -2;
        if (loaded && std::ranges::any_of(used, [](std::uint8_t b) { return b != 0; })) {
            host().message(TailNotEmpty, kErrorCaption, kMessageOk);
            return 0;
        }
        return result;
    }
    case LoadRule::ScomDrive:
        // Also after a refused image: the option always goes on. The buffer holds 64 bytes or more.
        GetOptionBuffer()[0] |= ScomDriveBit;
        AttachHexViews(0);
        UpdateChecksums(0);
        host().message(ScomDriveOn, NoticeCaption, kMessageOk);
        return result;
    case LoadRule::NoFileOptions:
        std::ranges::fill(optionArea(), 0x00);
        UpdateChecksums(0);
        AttachHexViews(0);
        return result;
    }
    return result;
}

int HTChip::loadFamilyImage(const std::filesystem::path& path)
{
    // Read whatever the file is called; a file that cannot be read changes nothing, and what
    // follows the blocks is not read.
    const auto bytes = readFileStart(path, htImageReadLength(programArea().size(), optionArea().size(), dataArea().size()));
    if (!bytes) return 0;

    BlankBuffers();
    const ImageResult read = readHtImage(*bytes, programArea(), optionArea(), dataArea());
    if (read == ImageResult::Refused) {
        // Nothing of the file is kept, and nothing of the image before it is shown.
        ClearChecksumDisplay(host());
        return -1;
    }
    UpdateChecksums(0);
    AttachHexViews(0);
    return read == ImageResult::Loaded ? 1 : -2;
}

void HTChip::clearOddOptionBytes()
{
    for (int i = 1; i < OddBytesEnd; i += 2)
        family::setByte(GetOptionBuffer(), i, 0x00);
}

void HTChip::EditOptions()
{
    switch (traits_.editor) {
    case Editor::None: return;
    case Editor::OptionList:
        if (!family::editOptionListWords(*this, host())) return;
        clearOddOptionBytes();
        break;
    case Editor::OptionBits: {
        stage_ = {};
        const bool confirmed = host().dialogs().runOptionBits(*this);
        if (confirmed) stage_.storeInto(optionArea(), optionArea().size());
        stage_ = {};
        if (!confirmed) return;
        break;
    }
    }
    family::refreshAfterOptionEdit(*this, false);
}

void HTChip::OnOptionChanged(IOptionListView& dialog, int kind)
{
    if (traits_.editor == Editor::OptionList && kind == 0)
        family::applyOptionListChange(*this, dialog, traits_.optionFields);
}

void HTChip::InitOptionDialog(IOptionBitView& dialog)
{
    for (const OptionItem& item : traits_.items)
        dialog.addItem(item.name);
}

void HTChip::OnOptionChanged(IOptionBitView& dialog, int kind)
{
    if (traits_.editor != Editor::OptionBits) return;
    const auto selected = dialog.selectedItem();
    if (!selected) {
        // The dialog is opening: stage the option area, never more.
        if (kind != 0) stage_ = OptionWords(optionArea(), 0, GetOptionSize(), GetInsWidth());
        return;
    }
    if (*selected < 0 || static_cast<std::size_t>(*selected) >= traits_.items.size()) return;
    const OptionItem& item = traits_.items[static_cast<std::size_t>(*selected)];
    if (kind != 0) {
        showItem(dialog, item, stage_);
        return;
    }
    applyItem(dialog, item, stage_);
    dialog.showOptionWords(optionBitWordsText(stage_.bytes(), GetOptionSize(), optionWordsAreWide(GetInsWidth())));
}

std::uint16_t HTChip::GetRomChecksum()
{
    return romChecksum(traits_, areas(), host().chipReadBack());
}

std::uint16_t HTChip::GetOptionChecksum()
{
    return optionChecksum(traits_, areas());
}

std::uint32_t HTChip::GetRomCrc(int)
{
    return romCrc(traits_, areas());
}

void HTChip::ShowRomChecksum(int mode)
{
    const std::uint16_t rom = GetRomChecksum();
    if (mode == 1) {
        host().setField(IChipHost::Field::Total, ChecksumText(rom));
        return;
    }
    host().setField(IChipHost::Field::Rom, ChecksumText(rom));
    host().setField(IChipHost::Field::Total, WideChecksumText(unsigned{rom} + GetOptionChecksum()));
}

void HTChip::UpdateChecksums(int)
{
    const ht::Areas current = areas();
    const bool chipReadBack = host().chipReadBack();
    if (readBackProtected(current, chipReadBack)) {
        ClearChecksumDisplay(host());
        if (const auto words = unpackStoredWords(traits_, current)) stored_ = *words;
        host().setField(IChipHost::Field::Total, ChecksumText(stored_.checksum));
        host().setField(IChipHost::Field::Crc, ChecksumText(stored_.crc));
        return;
    }
    const std::uint16_t rom = romChecksum(traits_, current, chipReadBack);
    const std::uint16_t option = optionChecksum(traits_, current);
    const std::uint16_t data = GetEepromChecksum();
    const StoredWords shown{static_cast<std::uint16_t>(rom + option + data),
                            static_cast<std::uint16_t>(romCrc(traits_, current))};
    family::ChecksumDisplay display;
    display.rom = ChecksumText(rom);
    display.option = ChecksumText(option);
    if (GetEepromSize() > 0) display.data = ChecksumText(data);
    display.total = ChecksumText(shown.checksum);
    display.crc = ChecksumText(shown.crc);
    family::showChecksumDisplay(*this, host(), display, 0);
    // The two values travel to the chip in its option bytes.
    if (!chipReadBack) packOptionBytes(shown);
}

void HTChip::packOptionBytes(const ht::StoredWords& words)
{
    const auto option = GetOptionBuffer();
    const std::vector<std::uint8_t> before(option.begin(), option.end());
    packStoredWords(traits_, option, words);
    // The option page shows a byte-swapped copy: it follows the packed bytes, or it would show
    // other bytes than the chip gets, and an edit on it would put the old ones back.
    const auto page = GetSwappedOptionBuffer();
    bool changed = false;
    for (std::size_t i = 0; i < option.size(); ++i) {
        if (option[i] == before[i]) continue;
        changed = true;
        if ((i ^ 1) < page.size()) page[i ^ 1] = option[i];
    }
    if (changed) host().view(ChipArea::Option).refresh();
}

} // namespace tarvix
