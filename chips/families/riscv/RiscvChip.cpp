#include "chips/families/riscv/RiscvChip.h"

#include "chips/ChipClass.h"
#include "chips/RecordLines.h"
#include "chips/families/FamilyCommon.h"
#include "chips/families/riscv/RiscvHexReader.h"

#include <algorithm>

namespace tarvix {

using namespace family;

namespace {

constexpr std::string_view HexFailedCapacityReason = "打开Hex文件错误或Hex文件的长度超出了所选芯片的容量！";

} // namespace

RISCVChip::RISCVChip(const ChipInit& init)
    : BaseChip(init, 0, 0)
{
    SetStepMask(0xFE);
    SetSteps(0x36);
}

void RISCVChip::BlankBuffers()
{
    std::ranges::fill(programArea(), 0xFF);
}

int RISCVChip::LoadImageFile(const std::filesystem::path& path)
{
    return loadHexOrBinImage(*this, host(), path, HexFailedCapacityReason, [this](TextLineReader& lines) {
        // The window is ROM_Size bytes: the program on the 8-bit rows, less on wider ones.
        RiscvHexReader reader(programArea(), static_cast<std::uint32_t>(GetRomSize()));
        return readRecordLines(lines, reader, host());
    });
}

void Chip_ZK501::BlankBuffers()
{
    RISCVChip::BlankBuffers();
    std::ranges::fill(optionArea(), 0xFF);
}

void RegisterRiscvChips(ChipRegistry& registry)
{
    registry.add<RISCVChip>(ChipClassId::RISCVChip);
    registry.add<Chip_ZK501>(ChipClassId::Chip_ZK501);
}

} // namespace tarvix
