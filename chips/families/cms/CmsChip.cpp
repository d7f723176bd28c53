#include "chips/families/cms/CmsChip.h"

#include "chips/ChipClass.h"
#include "chips/FillWords.h"
#include "chips/families/FamilyCommon.h"
#include "platform/ReadOnlyFile.h"

#include <algorithm>

namespace tarvix {

using namespace family;

namespace {

constexpr std::uint16_t StepLock = 0x80;
constexpr std::uint16_t ErasedWord = 0x3FFF;
constexpr std::size_t OptionsAt = 0xA0;
constexpr std::size_t ProgramAt = 0x100;
constexpr std::uint8_t UnprotectedBit = 0x08;

} // namespace

CMSChip::CMSChip(const ChipInit& init)
    : BaseChip(init, 0, 0)
{
    SetStepMask(0x38);
    SetSteps(0x30);
}

std::uint8_t CMSChip::optionByte(int index)
{
    return byteAt(optionArea(), index, index % 2 == 0 ? ErasedWord & 0xFF : ErasedWord >> 8);
}

bool CMSChip::protectedChip()
{
    return (optionByte(0) & UnprotectedBit) == 0;
}

std::uint16_t CMSChip::storedChecksum()
{
    return static_cast<std::uint16_t>(optionByte(6) << 8 | optionByte(4));
}

std::uint16_t CMSChip::GetSteps()
{
    const std::uint16_t steps = BaseChip::GetSteps();
    return static_cast<std::uint16_t>(protectedChip() ? steps | StepLock : steps & ~StepLock);
}

void CMSChip::BlankBuffers()
{
    FillWords(programArea(), ErasedWord, GetRomByteSize() / 2);
    FillWords(optionArea(), ErasedWord, GetOptionByteSize() / 2);
}

int CMSChip::LoadImageFile(const std::filesystem::path& path)
{
    const auto program = programArea();
    const auto option = optionArea();
    // The vendor format stores as many option bytes as the chip has option words; what follows
    // the program is not read.
    const std::size_t optionBytes = std::min(static_cast<std::size_t>(GetOptionSize()), option.size());
    const auto file = readFileStart(path, std::max(ProgramAt + program.size(), OptionsAt + optionBytes));
    if (!file) return 0;

    BlankBuffers();
    if (file->size() < ProgramAt + program.size() || file->size() < OptionsAt + optionBytes) return -1;
    std::copy_n(file->begin() + ProgramAt, program.size(), program.begin());
    std::copy_n(file->begin() + OptionsAt, optionBytes, option.begin());
    UpdateChecksums(0);
    AttachHexViews(0);
    return 1;
}

std::uint16_t CMSChip::GetRomChecksum()
{
    return host().chipReadBack() && protectedChip() ? storedChecksum() : BaseChip::GetRomChecksum();
}

std::uint16_t CMSChip::GetOptionChecksum()
{
    // Bytes 4 and 6 (the stored checksum) count as 0xFF, bits 5..1 of byte 3 as set.
    const unsigned sum = optionByte(0) + optionByte(1) + optionByte(2) + (optionByte(3) | 0x3Eu) + 0xFFu
                         + optionByte(5) + 0xFFu + optionByte(7);
    return static_cast<std::uint16_t>(sum);
}

void CMSChip::ShowRomChecksum(int readBack)
{
    const std::uint16_t rom = readBack == 1 && protectedChip() ? storedChecksum() : GetRomChecksum();
    host().setField(IChipHost::Field::Rom, ChecksumText(rom));
    host().setField(IChipHost::Field::Crc, WideChecksumText(unsigned{GetRomChecksum()} + GetOptionChecksum()));
}

void RegisterCmsChips(ChipRegistry& registry)
{
    registry.add<CMSChip>(ChipClassId::CMSChip);
}

} // namespace tarvix
