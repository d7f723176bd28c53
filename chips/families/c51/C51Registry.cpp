#include "chips/families/c51/C51Models.h"

#include "chips/ChipClass.h"

namespace tarvix {

void RegisterC51Chips(ChipRegistry& registry)
{
    registry.add<C51Chip>(ChipClassId::C51Chip);
    registry.add<Chip_ZK115>(ChipClassId::Chip_ZK115);
    registry.add<Chip_ZK101>(ChipClassId::Chip_ZK101);
    registry.add<Chip_ZK103>(ChipClassId::Chip_ZK103);
    registry.add<Chip_ZK104>(ChipClassId::Chip_ZK104);
    registry.add<Chip_ZK105>(ChipClassId::Chip_ZK105);
    registry.add<Chip_ZK102>(ChipClassId::Chip_ZK102);
    registry.add<Chip_ZK106>(ChipClassId::Chip_ZK106);
    registry.add<Chip_TX3729>(ChipClassId::Chip_TX3729);
    registry.add<Chip_AiP8F3116>(ChipClassId::Chip_AiP8F3116);
    registry.add<Chip_ZK112>(ChipClassId::Chip_ZK112);
    registry.add<Chip_ZK109>(ChipClassId::Chip_ZK109);
    registry.add<Chip_ZK110>(ChipClassId::Chip_ZK110);
    registry.add<Chip_AiP8F5008>(ChipClassId::Chip_AiP8F5008);
    registry.add<Chip_ZK108>(ChipClassId::Chip_ZK108);
    registry.add<Chip_AiP8F0011>(ChipClassId::Chip_AiP8F0011);
    registry.add<Chip_AiP8F5016>(ChipClassId::Chip_AiP8F5016);
    registry.add<Chip_ZK111>(ChipClassId::Chip_ZK111);
    registry.add<Chip_ZK116>(ChipClassId::Chip_ZK116);
    registry.add<Chip_ZK113>(ChipClassId::Chip_ZK113);
    registry.add<Chip_ZK117>(ChipClassId::Chip_ZK117);
    registry.add<Chip_ZK120>(ChipClassId::Chip_ZK120);
    registry.add<Chip_ZK119>(ChipClassId::Chip_ZK119);
    registry.add<Chip_ZK121>(ChipClassId::Chip_ZK121);
    registry.add<Chip_ZK114>(ChipClassId::Chip_ZK114);
    registry.add<Chip_ZK107>(ChipClassId::Chip_ZK107);
    registry.add<Chip_ZK118>(ChipClassId::Chip_ZK118);
    registry.add<Chip_ZK122>(ChipClassId::Chip_ZK122);
    registry.add<Chip_ZK124>(ChipClassId::Chip_ZK124);
    registry.add<Chip_ZK125>(ChipClassId::Chip_ZK125);
    registry.add<Chip_ZK123>(ChipClassId::Chip_ZK123);
}

} // namespace tarvix
