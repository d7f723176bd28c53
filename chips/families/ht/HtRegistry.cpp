#include "chips/families/ht/HtModels.h"

#include "chips/ChipClass.h"

namespace tarvix {

void RegisterHtChips(ChipRegistry& registry)
{
    registry.add<HTChip>(ChipClassId::HTChip);
    registry.add<Chip_ZK401>(ChipClassId::Chip_ZK401);
    registry.add<Chip_ZK402>(ChipClassId::Chip_ZK402);
    registry.add<Chip_ZK403>(ChipClassId::Chip_ZK403);
    registry.add<Chip_ZK404>(ChipClassId::Chip_ZK404);
    registry.add<Chip_ZK405>(ChipClassId::Chip_ZK405);
    registry.add<Chip_ZK406>(ChipClassId::Chip_ZK406);
    registry.add<Chip_ZK407>(ChipClassId::Chip_ZK407);
    registry.add<Chip_ZK408>(ChipClassId::Chip_ZK408);
}

} // namespace tarvix
