#include "chips/families/Families.h"

namespace tarvix {

void RegisterAllChips(ChipRegistry& registry)
{
    (void)registry;
}

} // namespace tarvix
