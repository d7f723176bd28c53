#include "chips/families/Families.h"

#include "chips/families/abov/AbovChip.h"
#include "chips/families/c51/C51Models.h"
#include "chips/families/cms/CmsChip.h"
#include "chips/families/eeprom24/24C02Chip.h"
#include "chips/families/elan/ElanChip.h"
#include "chips/families/ht/HtModels.h"
#include "chips/families/ir/IrChip.h"
#include "chips/families/riscv/RiscvChip.h"
#include "chips/families/rl/RlChip.h"
#include "chips/families/sam/SamChip.h"
#include "chips/families/tenx/TenxModels.h"
#include "chips/families/fl/FlChip.h"
#include "chips/families/sn/SnChip.h"

namespace tarvix {

void RegisterAllChips(ChipRegistry& registry)
{
    RegisterEeprom24Chips(registry);
    RegisterC51Chips(registry);
    RegisterTenxChips(registry);
    RegisterHtChips(registry);
    RegisterElanChips(registry);
    RegisterAbovChips(registry);
    RegisterRiscvChips(registry);
    RegisterCmsChips(registry);
    RegisterIrChips(registry);
    RegisterRlChips(registry);
    RegisterSamChips(registry);
    RegisterFlChips(registry);
    RegisterSnChips(registry);
}

} // namespace tarvix
