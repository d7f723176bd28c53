#pragma once

#include "hexview/core/HexTypes.h"

#include <cstdint>
#include <optional>
#include <span>

namespace HEXVIEW::INTERNAL {

// One key of the view's key-binding table: the command, its context-menu id (0 = none), the
// virtual key (0 = no key) and the modifier states that must match exactly.
struct KeyBinding {
    HexCommand cmd{};
    std::uint16_t menuId{};
    std::uint32_t vk{};
    bool ctrl{false};
    bool shift{false};
    bool alt{false};
};

// The built-in keys, in command order.
[[nodiscard]] std::span<const KeyBinding> DefaultKeyBindings();

// The command of the first binding with this key and exactly these modifiers; a key of 0 never
// matches (a binding text without a key binds nothing a key press can reach).
[[nodiscard]] std::optional<HexCommand> FindKeyCommand(std::span<const KeyBinding> bindings, std::uint32_t vk,
                                                       bool ctrl, bool shift, bool alt);

} // namespace HEXVIEW::INTERNAL
