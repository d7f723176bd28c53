#include "hexview/core/HexKeyBindings.h"

#include "hexview/core/HexCommands.h"
#include "hexview/core/HexJson.h"
#include "hexview/core/HexVirtualKey.h"

#include <algorithm>
#include <iterator>

namespace HEXVIEW::INTERNAL {
namespace {

struct KeyWord {
    std::string_view word;
    std::uint32_t vk;
    std::string_view menuName;
};

constexpr KeyWord kKeyWords[] = {
    {"ctrl", VK::Control, "Ctrl"},
    {"shift", VK::Shift, "Shift"},
    {"alt", VK::Menu, "Alt"},
    {"tab", VK::Tab, "Tab"},
    {"enter", VK::Return, "Enter"},
    {"esc", VK::Escape, "Esc"},
    {"space", VK::Space, "Space"},
    {"backspace", VK::Back, "Backspace"},
    {"delete", VK::Delete, "Delete"},
    {"insert", VK::Insert, "Insert"},
    {"f1", VK::F1, "F1"},
    {"f2", VK::F1 + 1, "F2"},
    {"f3", VK::F1 + 2, "F3"},
    {"f4", VK::F1 + 3, "F4"},
    {"f5", VK::F1 + 4, "F5"},
    {"f6", VK::F1 + 5, "F6"},
    {"f7", VK::F1 + 6, "F7"},
    {"f8", VK::F1 + 7, "F8"},
    {"f9", VK::F1 + 8, "F9"},
    {"f10", VK::F1 + 9, "F10"},
    {"right", VK::Right, "Right Arrow"},
    {"left", VK::Left, "Left Arrow"},
    {"up", VK::Up, "Up Arrow"},
    {"down", VK::Down, "Down Arrow"},
    {"pageup", VK::Prior, "PageUp"},
    {"pagedown", VK::Next, "PageDown"},
    {"home", VK::Home, "Home"},
    {"end", VK::End, "End"},
    {"plus", VK::OemPlus, "Plus"},
    {"minus", VK::OemMinus, "Minus"},
    {"num_plus", VK::Add, "Num Plus"},
    {"num_minus", VK::Subtract, "Num Minus"},
};

// The default keys of every command, in command order; a command without keys has one empty text.
constexpr std::string_view kBuiltInJson = R"({
    "CMD_SEARCH_DLG": ["ctrl+f", "ctrl+h"],
    "CMD_SEARCH_NEXT": ["f3"],
    "CMD_SEARCH_PREV": ["shift+f3"],
    "CMD_NAV_GOTO_DLG": ["ctrl+alt+g"],
    "CMD_NAV_REPFWD": ["ctrl+shift+right"],
    "CMD_NAV_REPBKW": ["ctrl+shift+left"],
    "CMD_NAV_DATABEG": ["home"],
    "CMD_NAV_DATAEND": ["end"],
    "CMD_NAV_PAGEBEG": ["ctrl+pageup"],
    "CMD_NAV_PAGEEND": ["ctrl+pagedown"],
    "CMD_NAV_LINEBEG": ["ctrl+left"],
    "CMD_NAV_LINEEND": ["ctrl+right"],
    "CMD_GROUPBY_BYTE": [""],
    "CMD_GROUPBY_WORD": [""],
    "CMD_GROUPBY_DWORD": [""],
    "CMD_GROUPBY_QWORD": [""],
    "CMD_BKM_ADD": ["ctrl+b"],
    "CMD_BKM_REMOVE": ["ctrl+n"],
    "CMD_BKM_NEXT": ["f2"],
    "CMD_BKM_PREV": ["shift+f2"],
    "CMD_BKM_REMOVEALL": [""],
    "CMD_BKM_DLG_MGR": [""],
    "CMD_CLPBRD_COPY_HEX": ["ctrl+c"],
    "CMD_CLPBRD_COPY_HEXLE": [""],
    "CMD_CLPBRD_COPY_HEXFMT": [""],
    "CMD_CLPBRD_COPY_TEXTCP": [""],
    "CMD_CLPBRD_COPY_BASE64": [""],
    "CMD_CLPBRD_COPY_CARR": [""],
    "CMD_CLPBRD_COPY_GREPHEX": [""],
    "CMD_CLPBRD_COPY_PRNTSCRN": [""],
    "CMD_CLPBRD_COPY_OFFSET": [""],
    "CMD_CLPBRD_PASTE_HEX": ["ctrl+v"],
    "CMD_CLPBRD_PASTE_TEXTUTF16": [""],
    "CMD_CLPBRD_PASTE_TEXTCP": [""],
    "CMD_MODIFY_OPERS_DLG": ["ctrl+o"],
    "CMD_MODIFY_FILLZEROS": [""],
    "CMD_MODIFY_FILLDATA_DLG": [""],
    "CMD_MODIFY_UNDO": ["ctrl+z"],
    "CMD_MODIFY_REDO": ["ctrl+y"],
    "CMD_SEL_MARKSTART": ["alt+1"],
    "CMD_SEL_MARKEND": ["alt+2"],
    "CMD_SEL_ALL": ["ctrl+a"],
    "CMD_SEL_ADDLEFT": ["shift+left"],
    "CMD_SEL_ADDRIGHT": ["shift+right"],
    "CMD_SEL_ADDUP": ["shift+up"],
    "CMD_SEL_ADDDOWN": ["shift+down"],
    "CMD_DATAINTERP_DLG": [""],
    "CMD_ENCODING_DLG": [""],
    "CMD_APPEAR_FONT_DLG": [""],
    "CMD_APPEAR_FONTINC": [""],
    "CMD_APPEAR_FONTDEC": [""],
    "CMD_APPEAR_CAPACINC": [""],
    "CMD_APPEAR_CAPACDEC": [""],
    "CMD_PRINT_DLG": [""],
    "CMD_ABOUT_DLG": [""],
    "CMD_CARET_LEFT": ["left"],
    "CMD_CARET_RIGHT": ["right"],
    "CMD_CARET_UP": ["up"],
    "CMD_CARET_DOWN": ["down"],
    "CMD_SCROLL_PAGEUP": ["pageup"],
    "CMD_SCROLL_PAGEDOWN": ["pagedown"],
    "CMD_TEMPL_APPLYCURR": ["ctrl+alt+c"],
    "CMD_TEMPL_DISAPPLY": [""],
    "CMD_TEMPL_DISAPPALL": [""],
    "CMD_TEMPL_DLG_MGR": ["ctrl+alt+t"]
})";

const KeyWord* FindKeyWord(std::string_view word)
{
    const auto it = std::find_if(std::begin(kKeyWords), std::end(kKeyWords),
                                 [word](const KeyWord& k) { return k.word == word; });
    return it != std::end(kKeyWords) ? &*it : nullptr;
}

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void AddBinding(std::vector<KeyBinding>& bindings, const KeyBinding& binding)
{
    const auto first = std::find_if(bindings.begin(), bindings.end(),
                                    [&](const KeyBinding& b) { return b.cmd == binding.cmd; });
    if (first != bindings.end() && first->vk == VK::None)
        *first = binding;
    else
        bindings.push_back(binding);
}

} // namespace

std::optional<ParsedKey> ParseKeyText(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    ParsedKey key;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t plus = std::min(text.find('+', start), text.size());
        const std::string_view part = text.substr(start, plus - start);
        start = plus + 1;
        if (part.size() == 1) {
            key.vk = static_cast<unsigned char>(UpperAscii(part[0]));
            continue;
        }
        const KeyWord* word = FindKeyWord(part);
        if (word == nullptr)
            continue;
        if (word->vk == VK::Control)
            key.ctrl = true;
        else if (word->vk == VK::Shift)
            key.shift = true;
        else if (word->vk == VK::Menu)
            key.alt = true;
        else
            key.vk = word->vk;
    }
    return key;
}

std::string KeyMenuName(std::uint32_t vk)
{
    const auto it = std::find_if(std::begin(kKeyWords), std::end(kKeyWords),
                                 [vk](const KeyWord& k) { return k.vk == vk; });
    if (it != std::end(kKeyWords))
        return std::string(it->menuName);
    return std::string(1, static_cast<char>(vk));
}

std::string MenuKeyText(const KeyBinding& binding)
{
    std::string text = "\t";
    if (binding.ctrl)
        text += "Ctrl+";
    if (binding.shift)
        text += "Shift+";
    if (binding.alt)
        text += "Alt+";
    return text + KeyMenuName(binding.vk);
}

std::string MenuItemText(std::string_view resourceText, const KeyBinding* binding)
{
    if (binding == nullptr || binding->vk == VK::None)
        return std::string(resourceText);
    return std::string(resourceText.substr(0, resourceText.find('\t'))) + MenuKeyText(*binding);
}

const KeyBinding* MenuBinding(std::span<const KeyBinding> bindings, std::uint16_t menuId)
{
    if (menuId == 0)
        return nullptr;
    const auto it = std::find_if(bindings.begin(), bindings.end(),
                                 [menuId](const KeyBinding& b) { return b.menuId == menuId; });
    return (it != bindings.end() && it->vk != VK::None) ? &*it : nullptr;
}

std::string_view BuiltInKeyBindingsJson()
{
    return kBuiltInJson;
}

std::optional<std::vector<KeyBinding>> ParseKeyBindings(std::string_view json)
{
    rapidjson::Document doc;
    if (!ParseJsonObject(json, doc))
        return std::nullopt;

    std::vector<KeyBinding> bindings;
    for (const HexCommandInfo& c : CommandTable())
        bindings.push_back({c.cmd, c.menuId, VK::None, false, false, false});
    for (const auto& member : doc.GetObject()) {
        const HexCommandInfo* cmd =
            CommandByName(std::string_view(member.name.GetString(), member.name.GetStringLength()));
        if (cmd == nullptr || !member.value.IsArray())
            continue;
        for (const auto& text : member.value.GetArray()) {
            if (!text.IsString())
                continue;
            const auto key = ParseKeyText(std::string_view(text.GetString(), text.GetStringLength()));
            if (key)
                AddBinding(bindings, {cmd->cmd, cmd->menuId, key->vk, key->ctrl, key->shift, key->alt});
        }
    }
    return bindings;
}

std::optional<std::vector<KeyBinding>> LoadKeyBindingsFile(const std::string& path)
{
    const auto text = ReadFileText(path, kMaxJsonFileBytes);
    if (!text)
        return std::nullopt;
    return ParseKeyBindings(*text);
}

std::span<const KeyBinding> BuiltInKeyBindings()
{
    static const std::vector<KeyBinding> bindings = ParseKeyBindings(kBuiltInJson).value();
    return bindings;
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

std::optional<HexCommand> FindMenuCommand(std::span<const KeyBinding> bindings, std::uint16_t menuId)
{
    if (menuId == 0)
        return std::nullopt;
    for (const KeyBinding& b : bindings) {
        if (b.menuId == menuId)
            return b.cmd;
    }
    return std::nullopt;
}

} // namespace HEXVIEW::INTERNAL
