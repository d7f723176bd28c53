#pragma once

#include "hexview/core/HexTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    bool operator==(const KeyBinding&) const = default;
};

// A key combination read from a binding text.
struct ParsedKey {
    std::uint32_t vk{};
    bool ctrl{false};
    bool shift{false};
    bool alt{false};
    bool operator==(const ParsedKey&) const = default;
};

// A binding text such as "ctrl+shift+right": "+"-separated key words (lower case, see the key
// word table) and one-character keys (the key of that character upper-cased). Unknown words are
// skipped. Empty text gives nothing; a text without a key part gives virtual key 0.
[[nodiscard]] std::optional<ParsedKey> ParseKeyText(std::string_view text);

// The name menus show for a key: the key word's menu name ("Right Arrow", "F3"), else the
// character whose code the virtual key is.
[[nodiscard]] std::string KeyMenuName(std::uint32_t vk);

// The shortcut part of a menu item's text: a tab, then "Ctrl+", "Shift+", "Alt+" as set, then the
// key's menu name.
[[nodiscard]] std::string MenuKeyText(const KeyBinding& binding);

// A menu item's text with its shortcut part: everything from the first tab of resourceText on is
// replaced by the binding's key text when the binding has a key; otherwise resourceText stays.
[[nodiscard]] std::string MenuItemText(std::string_view resourceText, const KeyBinding* binding);

// The binding whose key the menu item of menuId shows: the first entry with that id, when it has
// a key; null otherwise.
[[nodiscard]] const KeyBinding* MenuBinding(std::span<const KeyBinding> bindings, std::uint16_t menuId);

// The key-binding JSON the view starts with: the default keys of every command, in command order.
[[nodiscard]] std::string_view BuiltInKeyBindingsJson();

// Reads a key-binding JSON document: one object whose members are command names, each with an
// array of binding texts. The result holds one entry per command (with its menu id) in command
// order; a command's first binding fills its entry, further ones are appended. Members that are
// not command names, values that are not arrays and texts that are not strings are skipped.
// Nothing when the text does not parse as JSON or its root is not an object.
[[nodiscard]] std::optional<std::vector<KeyBinding>> ParseKeyBindings(std::string_view json);

// The file read and parsed as above; nothing when it cannot be read or parsed.
[[nodiscard]] std::optional<std::vector<KeyBinding>> LoadKeyBindingsFile(const std::string& path);

// The built-in bindings, parsed once.
[[nodiscard]] std::span<const KeyBinding> BuiltInKeyBindings();

// The command of the first binding with this key and exactly these modifiers; a key of 0 never
// matches (a binding text without a key binds nothing a key press can reach).
[[nodiscard]] std::optional<HexCommand> FindKeyCommand(std::span<const KeyBinding> bindings, std::uint32_t vk,
                                                       bool ctrl, bool shift, bool alt);

// The command of the first binding with this menu id; nothing for 0 or an id no binding has.
[[nodiscard]] std::optional<HexCommand> FindMenuCommand(std::span<const KeyBinding> bindings, std::uint16_t menuId);

} // namespace HEXVIEW::INTERNAL
