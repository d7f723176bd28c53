#include "chips/families/abov/AbovChip.h"

#include "chips/ChipClass.h"
#include "chips/IChipDialogs.h"
#include "chips/RecordLines.h"
#include "chips/SRecordReader.h"
#include "chips/families/FamilyCommon.h"
#include "chips/families/abov/AbovOptions.h"

#include <algorithm>

namespace tarvix {

using namespace family;

ABOVChip::ABOVChip(const ChipInit& init)
    : BaseChip(init, ProgramBase, 0)
{
    SetStepMask(0xFA);
    SetSteps(0x32);
}

void ABOVChip::BlankBuffers()
{
    std::ranges::fill(programArea(), 0x00);
    std::ranges::fill(optionArea(), 0x00);
}

int ABOVChip::LoadImageFile(const std::filesystem::path& path)
{
    const auto blank = [this] {
        // Unlike blanking, a load leaves the program bytes no record names erased.
        std::ranges::fill(programArea(), 0xFF);
        std::ranges::fill(leading(optionArea(), GetOptionSize()), 0x00);
    };
    return loadRecordImage(*this, host(), path, HexFailedFlashReason, blank, [this](TextLineReader& lines) {
        SRecordReader reader(programArea(), ProgramBase);
        return readRecordLines(lines, reader, host());
    });
}

void ABOVChip::EditOptions()
{
    const auto option = optionArea();
    if (option.size() < 2) return;
    AbovOptions staged(GetModelName(), option[0], option[1]);
    if (!host().dialogs().runAbovOptions(staged)) return;
    option[0] = staged.byte0();
    option[1] = staged.byte1();
    refreshAfterOptionEdit(*this, false);
}

void RegisterAbovChips(ChipRegistry& registry)
{
    registry.add<ABOVChip>(ChipClassId::ABOVChip);
}

} // namespace tarvix
