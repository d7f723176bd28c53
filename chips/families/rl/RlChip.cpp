#include "chips/families/rl/RlChip.h"

#include "chips/ChipClass.h"
#include "chips/families/FamilyCommon.h"

#include <algorithm>

namespace tarvix {

using namespace family;

RLChip::RLChip(const ChipInit& init)
    : BaseChip(init, 0, 0)
{
    SetStepMask(0xBE);
    SetSteps(0x36);
}

void RLChip::BlankBuffers()
{
    std::ranges::fill(programArea(), 0xFF);
}

int RLChip::LoadImageFile(const std::filesystem::path& path)
{
    if (extensionOf(path) != "hex") return 0;
    ClearChecksumDisplay(host());
    BlankBuffers();
    host().addLog("请先转码！");
    return -3;
}

void RegisterRlChips(ChipRegistry& registry)
{
    registry.add<RLChip>(ChipClassId::RLChip);
}

} // namespace tarvix
