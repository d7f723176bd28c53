#pragma once

#include "chips/OptionViews.h"
#include "chips/OptionWords.h"
#include "chips/families/ht/HtOptionTables.h"

// How an item of the HT option-bit dialog shows the staged option words and writes the user's
// choice back. Items touch only the low byte of their word.
namespace tarvix::ht {

// Shows the item from the stage: its bit boxes checked from the staged bits, or its value list
// on the staged field value (no selection when the value has no text).
void showItem(IOptionBitView& view, const OptionItem& item, const OptionWords& stage);

// Writes what the view shows for the item into the stage, keeping the word's other bits.
// False, with nothing changed, for a value item without a selection or a word the stage lacks.
bool applyItem(const IOptionBitView& view, const OptionItem& item, OptionWords& stage);

} // namespace tarvix::ht
