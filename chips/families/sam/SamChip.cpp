#include "chips/families/sam/SamChip.h"

#include "chips/ByteSum.h"
#include "chips/ChipClass.h"
#include "chips/HexRecordReader.h"
#include "chips/RecordLines.h"
#include "chips/families/FamilyCommon.h"

#include <algorithm>

namespace tarvix {

using namespace family;

SAMChip::SAMChip(const ChipInit& init)
    : SAMChip(init, {})
{
}

SAMChip::SAMChip(const ChipInit& init, std::span<const SamCountedByte> counted)
    : BaseChip(init, 0, 0)
    , counted_(counted)
{
    SetStepMask(0xF8);
    SetSteps(0x30);
}

void SAMChip::BlankBuffers()
{
    std::ranges::fill(programArea(), 0xFF);
}

int SAMChip::LoadImageFile(const std::filesystem::path& path)
{
    // The end record refreshes every field, so none is left from the image before.
    return loadRecordImage(*this, host(), path, HexFailedFlashReason, [this] { BlankBuffers(); },
                           [this](TextLineReader& lines) {
                               const auto program = programArea();
                               HexRecordReader reader(program, static_cast<std::uint32_t>(program.size()));
                               return readRecordLines(lines, reader, host());
                           });
}

std::uint16_t SAMChip::GetRomChecksum()
{
    const auto program = programArea();
    unsigned sum = ByteSum(program);
    for (const SamCountedByte& counted : counted_)
        if (counted.index >= 0 && static_cast<std::size_t>(counted.index) < program.size()) {
            const std::uint8_t byte = program[static_cast<std::size_t>(counted.index)];
            sum += static_cast<std::uint8_t>(byte | counted.setBits) - byte;
        }
    return static_cast<std::uint16_t>(sum);
}

void RegisterSamChips(ChipRegistry& registry)
{
    registry.add<SAMChip>(ChipClassId::SAMChip);
    registry.add<Chip_ZK601>(ChipClassId::Chip_ZK601);
    registry.add<Chip_ZK602>(ChipClassId::Chip_ZK602);
    registry.add<Chip_ZK603>(ChipClassId::Chip_ZK603);
}

} // namespace tarvix
