#include "chips/OptionViews.h"

namespace tarvix {

bool applyListSelection(IOptionListView& view, std::span<const OptionField> fields)
{
    const auto row = view.currentRow();
    const auto choice = view.selectedChoice();
    if (!row || !choice || *row < 0 || static_cast<std::size_t>(*row) >= fields.size()) return false;
    return applyOptionChoice(fields[static_cast<std::size_t>(*row)], *choice, view.workingWords());
}

} // namespace tarvix
