#pragma once

#include <cstdint>

class QKeyEvent;

namespace HEXVIEW::INTERNAL {

// The virtual-key code of a key event (see HexVirtualKey.h), 0 for keys that have none.
// Digits of the main keyboard stay digits when Shift turns them into symbols, as key codes do.
[[nodiscard]] std::uint32_t VirtualKeyOf(const QKeyEvent& event);

} // namespace HEXVIEW::INTERNAL
