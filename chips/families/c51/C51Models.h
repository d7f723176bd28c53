#pragma once

#include "chips/families/c51/C51Chip.h"
#include "chips/families/c51/C51ModelTable.h"

namespace tarvix {

class ChipRegistry;

// The C51 model classes (family code 51, and ZK115 of family 32).
class Chip_ZK115 final : public C51Model<c51::ZK115Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK101 final : public C51Model<c51::ZK101Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK103 final : public C51Model<c51::ZK103Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK104 final : public C51Model<c51::ZK104Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK105 final : public C51Model<c51::ZK105Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK102 final : public C51Model<c51::ZK102Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK106 final : public C51Model<c51::ZK106Traits> { using FamilyModel::FamilyModel; };
class Chip_TX3729 final : public C51Model<c51::TX3729Traits> { using FamilyModel::FamilyModel; };
class Chip_AiP8F3116 final : public C51Model<c51::AiP8F3116Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK112 final : public C51Model<c51::ZK112Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK109 final : public C51Model<c51::ZK109Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK110 final : public C51Model<c51::ZK110Traits> { using FamilyModel::FamilyModel; };
class Chip_AiP8F5008 final : public C51Model<c51::AiP8F5008Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK108 final : public C51Model<c51::ZK108Traits> { using FamilyModel::FamilyModel; };
class Chip_AiP8F0011 final : public C51Model<c51::AiP8F0011Traits> { using FamilyModel::FamilyModel; };
class Chip_AiP8F5016 final : public C51Model<c51::AiP8F5016Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK111 final : public C51Model<c51::ZK111Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK116 final : public C51Model<c51::ZK116Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK113 final : public C51Model<c51::ZK113Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK117 final : public C51Model<c51::ZK117Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK120 final : public C51Model<c51::ZK120Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK119 final : public C51Model<c51::ZK119Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK121 final : public C51Model<c51::ZK121Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK114 final : public C51Model<c51::ZK114Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK107 final : public C51Model<c51::ZK107Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK118 final : public C51Model<c51::ZK118Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK122 final : public C51Model<c51::ZK122Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK124 final : public C51Model<c51::ZK124Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK125 final : public C51Model<c51::ZK125Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK123 final : public C51Model<c51::ZK123Traits> { using FamilyModel::FamilyModel; };

// Registers C51Chip and every model class with the chip factory.
void RegisterC51Chips(ChipRegistry& registry);

} // namespace tarvix
