#pragma once

#include <functional>

namespace tarvix {

class ListBox;

// Calls notify after each selection the user makes in list, by mouse or keyboard, and also
// when a click picks the item that is already selected, as a classic list box notifies.
// Changes the program makes with signals blocked notify nobody.
void notifyUserSelection(ListBox& list, std::function<void()> notify);

} // namespace tarvix
