#pragma once

#include "chips/BaseChip.h"
#include "chips/ChipClass.h"

#include <memory>

namespace tarvix::test {

// Builds the class that registerFamily registers for id, as the chip factory does; null when
// the family has no such class or the row is refused.
inline std::unique_ptr<BaseChip> buildRegistered(void (*registerFamily)(ChipRegistry&), ChipClassId id,
                                                 const TypeRow& row, IChipHost& host)
{
    ChipRegistry registry;
    registerFamily(registry);
    const ChipMaker maker = registry.find(id);
    return maker ? maker(row, host) : nullptr;
}

} // namespace tarvix::test
