#include "chips/families/eeprom24/24C02Chip.h"

#include "platform/ReadOnlyFile.h"

#include <algorithm>

namespace tarvix {

namespace {
constexpr std::uint16_t ProgramAndVerify = 0x30;
} // namespace

_24C02Chip::_24C02Chip(const ChipInit& init)
    : BaseChip(init, 0, 0)
{
    SetStepMask(ProgramAndVerify);
    SetSteps(ProgramAndVerify);
}

void _24C02Chip::BlankBuffers()
{
    const auto program = programArea();
    std::fill(program.begin(), program.end(), 0x00);
}

int _24C02Chip::LoadImageFile(const std::filesystem::path& path)
{
    ClearChecksumDisplay(host());
    const auto programBytes = static_cast<std::size_t>(GetRomByteSize());
    const auto file = readWholeFile(path, programBytes);
    if (file.result == FileRead::Unreadable)
        return 0;
    if (file.result == FileRead::TooLarge || file.bytes.size() != programBytes)
        return -1;
    std::copy(file.bytes.begin(), file.bytes.end(), programArea().begin());
    AttachHexViews(0);
    return 1;
}

void _24C02Chip::EditOptions() {}

void RegisterEeprom24Chips(ChipRegistry& registry)
{
    registry.add<_24C02Chip>(ChipClassId::_24C02Chip);
}

} // namespace tarvix
