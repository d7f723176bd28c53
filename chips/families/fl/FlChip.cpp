#include "chips/families/fl/FlChip.h"

#include "chips/ByteSum.h"
#include "chips/ChipClass.h"
#include "chips/FillWords.h"
#include "chips/IChipDialogs.h"
#include "chips/JobSettings.h"
#include "chips/OptionViews.h"
#include "chips/families/FamilyCommon.h"
#include "chips/families/fl/AsmPreprocessor.h"
#include "chips/families/fl/FlOptionWords.h"
#include "chips/families/fl/ListingReader.h"
#include "platform/ReadOnlyFile.h"

#include <algorithm>

namespace tarvix {

using namespace fl;
using namespace family;

namespace {

constexpr std::uint16_t StepMask = STEP_BLANK_CHECK | STEP_PROGRAM | STEP_VERIFY;
constexpr std::uint16_t DefaultSteps = STEP_PROGRAM | STEP_VERIFY;
// ".ftc": an 11-byte head, the program, and in the longer form 101 more bytes.
constexpr std::size_t FtcHead = 11;
constexpr std::size_t FtcTail = 101;
// Option words 2..4 follow the two the E53 dialog edits.
constexpr int ShownWordsEnd = 5;

} // namespace

FLChip::FLChip(const ChipInit& init, const ModelTraits& traits)
    : FamilyChip(init, traits)
{
    if (!traits.series.empty()) SetSeriesName(std::string(traits.series));
    SetStepMask(StepMask);
    SetSteps(DefaultSteps);
    if (!traits.optionFields.empty()) setOptionTable(*this, traits.optionFields);
    if (traits.optionWordCount >= 0) optionWordCount_ = traits.optionWordCount;
}

std::uint16_t FLChip::GetSteps()
{
    const std::uint16_t steps = BaseChip::GetSteps();
    if (!traits_.lockFromSecurity) return steps;
    return stepsWithLock(steps, !bitOf(byteAt(optionArea(), 2), 1));
}

void FLChip::BlankBuffers()
{
    const auto program = programArea();
    std::ranges::fill(program, 0x00);
    std::ranges::fill(GetOptionBuffer(), 0x00);
    const auto option = optionArea();
    FillWords(option, traits_.blankWord, GetOptionByteSize() / 2);
    if (traits_.blankWord1 >= 0 && option.size() >= 4)
        FillWords(option.subspan(2), static_cast<std::uint16_t>(traits_.blankWord1), 1);
}

int FLChip::readImage(const std::filesystem::path& path, std::vector<std::uint8_t>& image)
{
    const std::string extension = extensionOf(path);
    const bool ftc = traits_.readsFtc && extension == "ftc";
    const bool bin = extension == "bin";
    const bool listing = traits_.listing != ListingKind::None && extension == "lst";
    if (!ftc && !bin && !listing) return 0;

    // No more than one byte past the longest file of its kind is read.
    const std::size_t size = image.size();
    const auto head = static_cast<std::size_t>(traits_.binHead);
    const auto file = readWholeFile(path, ftc ? size + FtcHead + FtcTail : bin ? size + head : MaxListingFileBytes);
    if (file.result == FileRead::Unreadable) return 0;
    if (file.result == FileRead::TooLarge) return listing ? -4 : -1;
    const auto& bytes = file.bytes;
    const auto copyFrom = [&](std::size_t from) {
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), size, image.begin());
        return 1;
    };
    if (ftc) {
        if (bytes.size() != size + FtcHead && bytes.size() != size + FtcHead + FtcTail) return -1;
        return copyFrom(FtcHead);
    }
    if (bin) {
        if (bytes.size() != size + head) return -1;
        return copyFrom(head);
    }
    if (traits_.listing == ListingKind::Source) return PreprocessAsmBytes(bytes, image) == 1 ? 1 : -4;
    return ReadListingBytes(bytes, image) == 0 ? 1 : -4;
}

int FLChip::LoadImageFile(const std::filesystem::path& path)
{
    // Read into a blank program first, so a refused file leaves the chip as it was.
    std::vector<std::uint8_t> image(programArea().size(), 0x00);
    const int result = readImage(path, image);
    if (result != 1) return result;
    BlankBuffers();
    ClearChecksumDisplay(host());
    std::ranges::copy(image, programArea().begin());
    UpdateChecksums(0);
    AttachHexViews(0);
    return 1;
}

void FLChip::EditOptions()
{
    if (traits_.editor == Editor::OptionList)
        editOptionList();
    else
        editFixedOptions();
}

void FLChip::editFixedOptions()
{
    const auto option = optionArea();
    std::vector<std::uint16_t> shown;
    for (int word = 2; word < ShownWordsEnd && static_cast<std::size_t>(2 * word + 1) < option.size(); ++word)
        shown.push_back(littleWordAt(option, 2 * word));
    const bool config = traits_.editor == Editor::ConfigDialog;
    FlOptionWords staged(config ? FlOptionWords::Dialog::Config : FlOptionWords::Dialog::Config1123, GetModelName(),
                         littleWordAt(option, 0), littleWordAt(option, 2), std::move(shown));
    const bool confirmed = config ? host().dialogs().runFlConfig(staged) : host().dialogs().runFl1123Config(staged);
    if (!confirmed) return;
    setByte(option, 0, static_cast<std::uint8_t>(staged.word0() & 0xFF));
    setByte(option, 1, static_cast<std::uint8_t>(staged.word0() >> 8));
    setByte(option, 2, static_cast<std::uint8_t>(staged.word1() & 0xFF));
    setByte(option, 3, static_cast<std::uint8_t>(staged.word1() >> 8));
    refreshAfterOptionEdit(*this, false);
}

void FLChip::editOptionList()
{
    if (editOptionListWords(*this, host())) refreshAfterOptionEdit(*this, false);
}

void FLChip::OnOptionChanged(IOptionListView& dialog, int kind)
{
    if (traits_.editor == Editor::OptionList && kind == 0) applyOptionListChange(*this, dialog, traits_.optionFields);
}

std::optional<std::uint16_t> FLChip::storedChecksum(ReadBackRule rule)
{
    const auto option = optionArea();
    const auto byte = [&](std::size_t i) { return option[i]; };
    switch (rule) {
    case ReadBackRule::None: return std::nullopt;
    case ReadBackRule::E53:
        if (option.size() <= 8 || ((byte(2) & 0x02) != 0 && (byte(3) & 0x04) != 0)) return std::nullopt;
        return static_cast<std::uint16_t>(byte(6) << 8 | byte(8));
    case ReadBackRule::ZK302:
        if (option.size() <= 10 || (byte(0) & 0x20) != 0) return std::nullopt;
        return static_cast<std::uint16_t>(byte(8) << 8 | byte(10));
    }
    return std::nullopt;
}

std::uint16_t FLChip::GetRomChecksum()
{
    if (host().chipReadBack())
        if (const auto stored = storedChecksum(traits_.romChecksum)) return *stored;
    return BaseChip::GetRomChecksum();
}

void FLChip::ShowRomChecksum(int readBack)
{
    const auto stored = readBack == 1 ? storedChecksum(traits_.romDisplay) : std::nullopt;
    host().setField(IChipHost::Field::Rom, ChecksumText(stored ? *stored : GetRomChecksum()));
}

std::uint16_t FLChip::GetOptionChecksum()
{
    const auto option = optionArea();
    switch (traits_.optionSum) {
    case OptionSum::Base: return BaseChip::GetOptionChecksum();
    case OptionSum::FirstTwoWords: return ByteSum(option.first(std::min<std::size_t>(4, option.size())));
    case OptionSum::ZK302: {
        // Option word 2 always counts as 0x1FFF.
        unsigned sum = 0xFF + 0x1F;
        for (const int i : {0, 1, 2, 3, 6, 7})
            sum += byteAt(option, i, 0x00);
        return static_cast<std::uint16_t>(sum);
    }
    }
    return 0;
}

void RegisterFlChips(ChipRegistry& registry)
{
    registry.add<E53_Series>(ChipClassId::E53_Series);
    registry.add<U83_Series>(ChipClassId::U83_Series);
    registry.add<Chip_ZK302>(ChipClassId::Chip_ZK302);
    registry.add<Chip_ZK301>(ChipClassId::Chip_ZK301);
}

} // namespace tarvix
