#pragma once

#include <QSize>

namespace tarvix {

class DialogBase;

// Moves every control of dialog with an id from firstId to lastId (inclusive) in proportion to
// a change of its client area from `from` to `to`: left and right scale with the width, top and
// bottom with the height. Nothing moves while `from` has no width or no height.
void ScaleControls(DialogBase& dialog, int firstId, int lastId, QSize from, QSize to);

} // namespace tarvix
