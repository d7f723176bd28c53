#pragma once

#include "chips/families/ht/HtChip.h"
#include "chips/families/ht/HtModelTable.h"

namespace tarvix {

class ChipRegistry;

// The HT model classes (family code 12).
class Chip_ZK401 final : public HtModel<ht::ZK401Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK402 final : public HtModel<ht::ZK402Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK403 final : public HtModel<ht::ZK403Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK404 final : public HtModel<ht::ZK404Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK405 final : public HtModel<ht::ZK405Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK406 final : public HtModel<ht::ZK406Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK407 final : public HtModel<ht::ZK407Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK408 final : public HtModel<ht::ZK408Traits> { using FamilyModel::FamilyModel; };

// Registers HTChip and every model class with the chip factory.
void RegisterHtChips(ChipRegistry& registry);

} // namespace tarvix
