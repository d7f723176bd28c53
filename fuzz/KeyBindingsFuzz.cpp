// The hex view's key-binding JSON: the input is the document (and, read directly, one binding
// text). A document read gives one entry per command in command order with its menu id, then
// the further bindings; every key it binds is found again by the key look-up, and menu texts
// can be made from every entry.
#include "FuzzSupport.h"

#include "hexview/core/HexCommands.h"
#include "hexview/core/HexKeyBindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace HEXVIEW::INTERNAL;
    using tarvix::fuzz::Input;
    const std::string_view text = Input::text({data, size});

    const auto key = ParseKeyText(text);
    FUZZ_CHECK(key.has_value() == !text.empty());

    const auto bindings = ParseKeyBindings(text);
    if (!bindings) return 0;
    const auto commands = CommandTable();
    FUZZ_CHECK(bindings->size() >= commands.size());
    for (std::size_t i = 0; i < bindings->size(); ++i) {
        const KeyBinding& b = (*bindings)[i];
        const HexCommandInfo* info = CommandInfo(b.cmd);
        FUZZ_CHECK(info != nullptr && info->menuId == b.menuId);
        if (i < commands.size()) FUZZ_CHECK(b.cmd == commands[i].cmd);
        if (b.vk != 0) {
            const auto found = FindKeyCommand(*bindings, b.vk, b.ctrl, b.shift, b.alt);
            FUZZ_CHECK(found.has_value());
        }
        (void)MenuItemText("Item\tKey", MenuBinding(*bindings, b.menuId));
        (void)FindMenuCommand(*bindings, b.menuId);
    }
    return 0;
}
