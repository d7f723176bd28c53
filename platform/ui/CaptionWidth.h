#pragma once
// How wide a window must be for the window manager to show its whole caption beside the icon and
// the buttons of the title bar.
#include <QString>

namespace tarvix {

int widthForCaption(const QString& caption);

} // namespace tarvix
