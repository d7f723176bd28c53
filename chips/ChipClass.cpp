#include "chips/ChipClass.h"

namespace tarvix {

std::string_view ChipClassName(ChipClassId id)
{
    static constexpr std::string_view names[] = {
        "",
#define TARVIX_CHIP_NAME(name) #name,
        TARVIX_CHIP_CLASSES(TARVIX_CHIP_NAME)
#undef TARVIX_CHIP_NAME
    };
    const auto index = static_cast<std::size_t>(id);
    return index < std::size(names) ? names[index] : std::string_view{};
}

void ChipRegistry::add(ChipClassId id, ChipMaker maker)
{
    const auto index = static_cast<std::size_t>(id);
    if (id != ChipClassId::None && index < makers_.size())
        makers_[index] = maker;
}

ChipMaker ChipRegistry::find(ChipClassId id) const
{
    const auto index = static_cast<std::size_t>(id);
    return index < makers_.size() ? makers_[index] : nullptr;
}

} // namespace tarvix
