#include "chips/families/Families.h"

#include "chips/families/c51/C51Models.h"
#include "chips/families/eeprom24/24C02Chip.h"
#include "chips/families/ht/HtModels.h"
#include "chips/families/tenx/TenxModels.h"

namespace tarvix {

void RegisterAllChips(ChipRegistry& registry)
{
    RegisterEeprom24Chips(registry);
    RegisterC51Chips(registry);
    RegisterTenxChips(registry);
    RegisterHtChips(registry);
}

} // namespace tarvix
