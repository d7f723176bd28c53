#include "chips/TypeRow.h"

#include "platform/Text.h"

namespace tarvix {

int TypeRow::number(TypeColumn column) const
{
    return leadingInt(text(column));
}

} // namespace tarvix
