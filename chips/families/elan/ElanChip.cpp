#include "chips/families/elan/ElanChip.h"

#include "chips/ChipClass.h"
#include "chips/FillWords.h"
#include "chips/IChipDialogs.h"
#include "chips/families/FamilyCommon.h"
#include "chips/families/elan/ElanChecksums.h"
#include "chips/families/elan/ElanOptionWords.h"
#include "platform/ReadOnlyFile.h"

#include <algorithm>

namespace tarvix {

using namespace elan;
using namespace family;

namespace {

constexpr std::uint16_t StepLock = 0x80;
constexpr std::uint16_t ErasedWord = 0x1FFF;
constexpr std::size_t CountBytes = 2;

} // namespace

ELANChip::ELANChip(const ChipInit& init)
    : ELANChip(init, ELANChipTraits)
{
}

ELANChip::ELANChip(const ChipInit& init, const ModelTraits& traits)
    : FamilyChip(init, traits)
{
    optionWordCount_ = 5;
    SetStepMask(0x3A);
    SetSteps(0x32);
}

std::uint16_t ELANChip::GetSteps()
{
    const std::uint16_t steps = BaseChip::GetSteps();
    return static_cast<std::uint16_t>(unprotected(GetOptionBuffer()) ? steps & ~StepLock : steps | StepLock);
}

void ELANChip::BlankBuffers()
{
    FillWords(programArea(), ErasedWord, GetRomSize());
    FillWords(optionArea(), ErasedWord, GetOptionByteSize() / 2);
    for (const WordPreset& preset : traits_.presets)
        setLittleWord(GetOptionBuffer(), 2 * preset.word, preset.value);
}

int ELANChip::LoadImageFile(const std::filesystem::path& path)
{
    // Bytes after the program are not read.
    const std::size_t programBytes = 2 * static_cast<std::size_t>(GetRomSize());
    const auto file = readFileStart(path, CountBytes + programBytes);
    if (!file) return 0;

    BlankBuffers();
    if (file->size() < CountBytes || ((*file)[0] | (*file)[1] << 8) != GetRomSize()
        || file->size() - CountBytes < programBytes)
        return -1;
    const auto program = programArea();
    std::copy_n(file->begin() + CountBytes, std::min(programBytes, program.size()), program.begin());
    UpdateChecksums(0);
    AttachHexViews(0);
    return 1;
}

void ELANChip::EditOptions()
{
    const auto option = GetOptionBuffer();
    const int block = traits_.blockOffset;
    std::array<std::uint16_t, 5> words{};
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = littleWordAt(option, block + 2LL * static_cast<long long>(i));
    ElanOptionWords staged(traits_.dialog, GetModelName(), GetSubClass(), words);

    IChipDialogs& dialogs = host().dialogs();
    const bool confirmed = traits_.dialog == Dialog::Elan468   ? dialogs.runElan468(staged)
                           : traits_.dialog == Dialog::Elan520 ? dialogs.runElan520(staged)
                                                               : dialogs.runElan372(staged);
    if (!confirmed) return;
    for (int i = 0; i < traits_.editedWords; ++i)
        setLittleWord(option, block + 2 * i, staged.word(i));
    refreshAfterOptionEdit(*this, false);
}

std::uint16_t ELANChip::GetRomChecksum()
{
    const auto stored = storedRomChecksum(traits_, GetOptionBuffer(), host().chipReadBack());
    return stored ? *stored : BaseChip::GetRomChecksum();
}

std::uint16_t ELANChip::GetOptionChecksum()
{
    return traits_.option == OptionRule::Sum ? BaseChip::GetOptionChecksum() : blockChecksum(traits_, GetOptionBuffer());
}

void ELANChip::ShowRomChecksum(int readBack)
{
    const RomDisplay shown = romDisplay(traits_, GetOptionBuffer(), GetRomChecksum(), GetRomWordSum(), readBack);
    host().setField(IChipHost::Field::Rom, shown.rom);
    if (shown.total) host().setField(IChipHost::Field::Total, *shown.total);
}

void RegisterElanChips(ChipRegistry& registry)
{
    registry.add<ELANChip>(ChipClassId::ELANChip);
    registry.add<Chip_ZK201>(ChipClassId::Chip_ZK201);
    registry.add<Chip_ZK202>(ChipClassId::Chip_ZK202);
    registry.add<Chip_ZK203>(ChipClassId::Chip_ZK203);
    registry.add<Chip_ZK204>(ChipClassId::Chip_ZK204);
}

} // namespace tarvix
