#pragma once

#include "chips/families/tenx/TenxChip.h"
#include "chips/families/tenx/TenxModelTable.h"

namespace tarvix {

class ChipRegistry;

// The TENX model classes (family code 19, and ZK809 of family 51).
class Chip_ZK801 final : public TenxModel<tenx::ZK801Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK801L final : public TenxModel<tenx::ZK801LTraits> { using FamilyModel::FamilyModel; };
class Chip_ZK802 final : public TenxModel<tenx::ZK802Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK802L final : public TenxModel<tenx::ZK802LTraits> { using FamilyModel::FamilyModel; };
class Chip_ZK803 final : public TenxModel<tenx::ZK803Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK803L final : public TenxModel<tenx::ZK803LTraits> { using FamilyModel::FamilyModel; };
class Chip_ZK804 final : public TenxModel<tenx::ZK804Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK805 final : public TenxModel<tenx::ZK805Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK806 final : public TenxModel<tenx::ZK806Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK807 final : public TenxModel<tenx::ZK807Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK808 final : public TenxModel<tenx::ZK808Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK809 final : public TenxModel<tenx::ZK809Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK810 final : public TenxModel<tenx::ZK810Traits> { using FamilyModel::FamilyModel; };
class Chip_ZK811 final : public TenxModel<tenx::ZK811Traits> { using FamilyModel::FamilyModel; };

// Registers TENXChip and every model class with the chip factory.
void RegisterTenxChips(ChipRegistry& registry);

} // namespace tarvix
