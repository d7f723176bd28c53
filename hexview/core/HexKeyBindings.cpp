#include "hexview/core/HexKeyBindings.h"

#include "hexview/core/HexVirtualKey.h"

namespace HEXVIEW::INTERNAL {
namespace {

using enum HexCommand;

constexpr std::uint32_t Key(char c)
{
    return static_cast<std::uint32_t>(c);
}

constexpr KeyBinding kDefaultKeys[] = {
    {CMD_SEARCH_DLG, 33001, Key('F'), true, false, false},
    {CMD_SEARCH_NEXT, 33002, VK::F1 + 2, false, false, false},
    {CMD_SEARCH_PREV, 33003, VK::F1 + 2, false, true, false},
    {CMD_NAV_GOTO_DLG, 33008, Key('G'), true, false, true},
    {CMD_NAV_REPFWD, 33009, VK::Right, true, true, false},
    {CMD_NAV_REPBKW, 33010, VK::Left, true, true, false},
    {CMD_NAV_DATABEG, 33011, VK::Home, false, false, false},
    {CMD_NAV_DATAEND, 33012, VK::End, false, false, false},
    {CMD_NAV_PAGEBEG, 33013, VK::Prior, true, false, false},
    {CMD_NAV_PAGEEND, 33014, VK::Next, true, false, false},
    {CMD_NAV_LINEBEG, 33015, VK::Left, true, false, false},
    {CMD_NAV_LINEEND, 33016, VK::Right, true, false, false},
    {CMD_BKM_ADD, 33017, Key('B'), true, false, false},
    {CMD_BKM_REMOVE, 33018, Key('N'), true, false, false},
    {CMD_BKM_NEXT, 33019, VK::F1 + 1, false, false, false},
    {CMD_BKM_PREV, 33020, VK::F1 + 1, false, true, false},
    {CMD_CLPBRD_COPY_HEX, 33023, Key('C'), true, false, false},
    {CMD_CLPBRD_PASTE_HEX, 33032, Key('V'), true, false, false},
    {CMD_MODIFY_OPERS_DLG, 33035, Key('O'), true, false, false},
    {CMD_MODIFY_UNDO, 33038, Key('Z'), true, false, false},
    {CMD_MODIFY_REDO, 33039, Key('Y'), true, false, false},
    {CMD_SEL_MARKSTART, 33040, Key('1'), false, false, true},
    {CMD_SEL_MARKEND, 33041, Key('2'), false, false, true},
    {CMD_SEL_ALL, 33042, Key('A'), true, false, false},
    {CMD_SEL_ADDLEFT, 0, VK::Left, false, true, false},
    {CMD_SEL_ADDRIGHT, 0, VK::Right, false, true, false},
    {CMD_SEL_ADDUP, 0, VK::Up, false, true, false},
    {CMD_SEL_ADDDOWN, 0, VK::Down, false, true, false},
    {CMD_CARET_LEFT, 0, VK::Left, false, false, false},
    {CMD_CARET_RIGHT, 0, VK::Right, false, false, false},
    {CMD_CARET_UP, 0, VK::Up, false, false, false},
    {CMD_CARET_DOWN, 0, VK::Down, false, false, false},
    {CMD_SCROLL_PAGEUP, 0, VK::Prior, false, false, false},
    {CMD_SCROLL_PAGEDOWN, 0, VK::Next, false, false, false},
    {CMD_TEMPL_APPLYCURR, 33043, Key('C'), true, false, true},
    {CMD_TEMPL_DLG_MGR, 33046, Key('T'), true, false, true},
    {CMD_SEARCH_DLG, 33001, Key('H'), true, false, false}, // second key of the search dialog
};

} // namespace

std::span<const KeyBinding> DefaultKeyBindings()
{
    return kDefaultKeys;
}

std::optional<HexCommand> FindKeyCommand(std::span<const KeyBinding> bindings, std::uint32_t vk, bool ctrl, bool shift,
                                         bool alt)
{
    if (vk == VK::None)
        return std::nullopt;
    for (const KeyBinding& b : bindings) {
        if (b.vk == vk && b.ctrl == ctrl && b.shift == shift && b.alt == alt)
            return b.cmd;
    }
    return std::nullopt;
}

} // namespace HEXVIEW::INTERNAL
