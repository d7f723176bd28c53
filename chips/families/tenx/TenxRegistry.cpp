#include "chips/families/tenx/TenxModels.h"

#include "chips/ChipClass.h"

namespace tarvix {

void RegisterTenxChips(ChipRegistry& registry)
{
    registry.add<TENXChip>(ChipClassId::TENXChip);
    registry.add<Chip_ZK801>(ChipClassId::Chip_ZK801);
    registry.add<Chip_ZK801L>(ChipClassId::Chip_ZK801L);
    registry.add<Chip_ZK802>(ChipClassId::Chip_ZK802);
    registry.add<Chip_ZK802L>(ChipClassId::Chip_ZK802L);
    registry.add<Chip_ZK803>(ChipClassId::Chip_ZK803);
    registry.add<Chip_ZK803L>(ChipClassId::Chip_ZK803L);
    registry.add<Chip_ZK804>(ChipClassId::Chip_ZK804);
    registry.add<Chip_ZK805>(ChipClassId::Chip_ZK805);
    registry.add<Chip_ZK806>(ChipClassId::Chip_ZK806);
    registry.add<Chip_ZK807>(ChipClassId::Chip_ZK807);
    registry.add<Chip_ZK808>(ChipClassId::Chip_ZK808);
    registry.add<Chip_ZK809>(ChipClassId::Chip_ZK809);
    registry.add<Chip_ZK810>(ChipClassId::Chip_ZK810);
    registry.add<Chip_ZK811>(ChipClassId::Chip_ZK811);
}

} // namespace tarvix
