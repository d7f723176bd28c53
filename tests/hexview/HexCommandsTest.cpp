#include "hexview/core/HexCommands.h"
#include "hexview/core/HexKeyBindings.h"
#include "hexview/core/HexVirtualKey.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <set>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

namespace {

using enum HexCommand;

TEST(HexCommands, TableHoldsEveryCommandWithItsNameAndMenuItem)
{
    const auto table = CommandTable();
    ASSERT_EQ(table.size(), 65u);
    std::set<std::string_view> names;
    std::set<std::uint16_t> menuIds;
    for (const HexCommandInfo& c : table) {
        EXPECT_EQ(CommandInfo(c.cmd), &c);
        EXPECT_EQ(CommandByName(c.name), &c);
        names.insert(c.name);
        if (c.menuId != 0) {
            menuIds.insert(c.menuId);
            EXPECT_EQ(CommandByMenuId(c.menuId), &c);
            EXPECT_FALSE(c.menuText.empty());
        }
    }
    EXPECT_EQ(names.size(), 65u);
    // 33001..33055 less the four selection steps that have no item.
    EXPECT_EQ(menuIds.size(), 55u);
    EXPECT_EQ(*menuIds.begin(), 33001);
    EXPECT_EQ(*menuIds.rbegin(), 33055);

    struct Row {
        HexCommand cmd;
        int value;
        std::string_view name;
        std::uint16_t menuId;
        std::string_view text;
    };
    const Row rows[] = {
        {CMD_SEARCH_DLG, 1, "CMD_SEARCH_DLG", 33001, "Search and Replace..."},
        {CMD_NAV_GOTO_DLG, 4, "CMD_NAV_GOTO_DLG", 33008, "Go to Address..."},
        {CMD_GROUPBY_BYTE, 13, "CMD_GROUPBY_BYTE", 33004, "8bit Byte"},
        {CMD_CLPBRD_COPY_CARR, 28, "CMD_CLPBRD_COPY_CARR", 33028, "Copy as \"C\" Array"},
        {CMD_CLPBRD_PASTE_TEXTCP, 34, "CMD_CLPBRD_PASTE_TEXTCP", 33034, "Paste as Text CP"},
        {CMD_SEL_ALL, 42, "CMD_SEL_ALL", 33042, "Select All"},
        {CMD_SEL_ADDLEFT, 43, "CMD_SEL_ADDLEFT", 0, ""},
        {CMD_APPEAR_CAPACINC, 52, "CMD_APPEAR_CAPACINC", 33052, "Increase Capacity\tCtrl+Shift+MouseWheelUp"},
        {CMD_ABOUT_DLG, 55, "CMD_ABOUT_DLG", 33055, "About..."},
        {CMD_SCROLL_PAGEDOWN, 61, "CMD_SCROLL_PAGEDOWN", 0, ""},
        {CMD_TEMPL_APPLYCURR, 62, "CMD_TEMPL_APPLYCURR", 33043, "Apply Current Template"},
        {CMD_TEMPL_DLG_MGR, 65, "CMD_TEMPL_DLG_MGR", 33046, "Template Manager..."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(static_cast<int>(r.cmd), r.value);
        const HexCommandInfo* info = CommandInfo(r.cmd);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->name, r.name);
        EXPECT_EQ(info->menuId, r.menuId);
        EXPECT_EQ(info->menuText, r.text);
    }
    EXPECT_EQ(CommandInfo(HexCommand{0}), nullptr);
    EXPECT_EQ(CommandInfo(HexCommand{66}), nullptr);
    EXPECT_EQ(CommandByName("cmd_search_dlg"), nullptr);
    EXPECT_EQ(CommandByMenuId(0), nullptr);
    EXPECT_EQ(CommandByMenuId(40000), nullptr);
}

TEST(HexCommands, AvailabilityFollowsTheViewState)
{
    HexCommandState none{};
    HexCommandState created{.created = true};
    HexCommandState data{.created = true, .hasData = true};
    HexCommandState selected{.created = true, .hasData = true, .hasSelection = true};
    HexCommandState block = selected;
    block.blockSelection = true;
    HexCommandState clip{.created = true, .hasData = true, .writable = false, .clipboardHasText = true};
    HexCommandState paste = clip;
    paste.writable = true;
    HexCommandState pages = data;
    pages.hasPages = true;
    HexCommandState writableSelected = selected;
    writableSelected.writable = true;
    HexCommandState undoable{.created = true, .hasData = true, .writable = true, .canUndo = true};
    HexCommandState undoableReadOnly = undoable;
    undoableReadOnly.writable = false;
    HexCommandState redoable{.created = true, .hasData = true, .writable = true, .canRedo = true};
    HexCommandState writable{.created = true, .hasData = true, .writable = true};
    HexCommandState repeatable{.created = true, .hasData = true, .canRepeat = true};
    HexCommandState repeatableNoData{.created = true, .canRepeat = true};
    HexCommandState redoableReadOnly = redoable;
    redoableReadOnly.writable = false;
    HexCommandState marked = data;
    marked.hasBookmarks = true;
    HexCommandState onMark = marked;
    onMark.bookmarkAtCaret = true;
    HexCommandState markedNoData = created;
    markedNoData.hasBookmarks = true;
    HexCommandState canApply{.created = true, .hasData = true, .canApplyTemplate = true};
    HexCommandState applied{.created = true, .hasData = true, .templateApplied = true};
    HexCommandState onField = applied;
    onField.templateFieldAtCaret = true;
    HexCommandState templatesNoData{.created = true, .canApplyTemplate = true, .templateApplied = true,
                                    .templateFieldAtCaret = true};
    HexCommandState canSearch{.created = true, .canSearchAgain = true};

    struct Case {
        HexCommand cmd;
        const HexCommandState& state;
        bool available;
    };
    const Case cases[] = {
        {CMD_ABOUT_DLG, none, false}, // nothing before Create
        {CMD_ABOUT_DLG, created, true},
        {CMD_PRINT_DLG, created, true},
        {CMD_APPEAR_FONT_DLG, created, true},
        {CMD_GROUPBY_QWORD, created, true},
        {CMD_SEL_ADDLEFT, created, true},
        {CMD_CARET_LEFT, created, false},
        {CMD_CARET_LEFT, data, true},
        {CMD_NAV_PAGEBEG, data, false},
        {CMD_NAV_PAGEBEG, pages, true},
        {CMD_CLPBRD_COPY_HEX, data, false},
        {CMD_CLPBRD_COPY_HEX, selected, true},
        {CMD_CLPBRD_COPY_HEXFMT, block, true},
        {CMD_CLPBRD_COPY_PRNTSCRN, selected, true},
        {CMD_CLPBRD_COPY_PRNTSCRN, block, false}, // a block has no screen layout to copy
        {CMD_CLPBRD_COPY_OFFSET, data, true},
        {CMD_CLPBRD_PASTE_HEX, selected, false},
        {CMD_CLPBRD_PASTE_HEX, clip, false}, // read-only
        {CMD_CLPBRD_PASTE_HEX, paste, true},
        {CMD_CLPBRD_PASTE_TEXTCP, paste, true},
        // Modification: writable data only.
        {CMD_MODIFY_FILLZEROS, selected, false},
        {CMD_MODIFY_FILLZEROS, writableSelected, true},
        {CMD_MODIFY_UNDO, undoable, true},
        {CMD_MODIFY_UNDO, undoableReadOnly, false},
        {CMD_MODIFY_UNDO, paste, false},
        {CMD_MODIFY_REDO, undoable, false},
        {CMD_MODIFY_REDO, redoable, true},
        {CMD_MODIFY_REDO, redoableReadOnly, false},
        // The go-to, modify, data-interpreter and encoding dialogs.
        {CMD_NAV_GOTO_DLG, created, false},
        {CMD_NAV_GOTO_DLG, data, true},
        {CMD_NAV_REPFWD, data, false}, // no jump to repeat yet
        {CMD_NAV_REPFWD, repeatable, true},
        {CMD_NAV_REPBKW, repeatableNoData, false},
        {CMD_MODIFY_OPERS_DLG, selected, false},
        {CMD_MODIFY_OPERS_DLG, writable, true},
        {CMD_MODIFY_FILLDATA_DLG, writableSelected, true},
        {CMD_MODIFY_FILLDATA_DLG, clip, false},
        {CMD_DATAINTERP_DLG, created, false},
        {CMD_DATAINTERP_DLG, data, true},
        // Search: the dialog with data; searching again when the dialog says it can.
        {CMD_SEARCH_DLG, created, false},
        {CMD_SEARCH_DLG, data, true},
        {CMD_SEARCH_NEXT, paste, false},
        {CMD_SEARCH_NEXT, canSearch, true},
        {CMD_SEARCH_PREV, canSearch, true},
        // Bookmarks: adding and the manager need data; the rest ask only the store.
        {CMD_BKM_ADD, created, false},
        {CMD_BKM_ADD, data, true},
        {CMD_BKM_DLG_MGR, data, true},
        {CMD_BKM_NEXT, data, false},
        {CMD_BKM_NEXT, marked, true},
        {CMD_BKM_PREV, markedNoData, true},
        {CMD_BKM_REMOVEALL, marked, true},
        {CMD_BKM_REMOVE, marked, false},
        {CMD_BKM_REMOVE, onMark, true},
        {CMD_ENCODING_DLG, created, true}, // without data too
        // Templates: the manager opens always; the rest needs data and the store's state.
        {CMD_TEMPL_DLG_MGR, created, true},
        {CMD_TEMPL_APPLYCURR, data, false},
        {CMD_TEMPL_APPLYCURR, canApply, true},
        {CMD_TEMPL_APPLYCURR, templatesNoData, false},
        {CMD_TEMPL_DISAPPALL, canApply, false},
        {CMD_TEMPL_DISAPPALL, applied, true},
        {CMD_TEMPL_DISAPPALL, templatesNoData, false},
        {CMD_TEMPL_DISAPPLY, applied, false},
        {CMD_TEMPL_DISAPPLY, onField, true},
        {CMD_TEMPL_DISAPPLY, templatesNoData, false},
        // Values outside the table are available and run nothing.
        {HexCommand{0}, created, true},
        {HexCommand{66}, created, true},
        {HexCommand{255}, none, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandAvailable(c.cmd, c.state), c.available) << static_cast<int>(c.cmd);
    }
}

TEST(HexKeyText, WordsAndSingleCharactersMakeTheKey)
{
    struct Case {
        std::string_view text;
        std::optional<ParsedKey> key;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"ctrl+f", ParsedKey{'F', true, false, false}},
        {"ctrl+shift+right", ParsedKey{VK::Right, true, true, false}},
        {"alt+1", ParsedKey{'1', false, false, true}},
        {"shift+f3", ParsedKey{VK::F1 + 2, false, true, false}},
        {"f10", ParsedKey{121, false, false, false}},
        {"num_plus", ParsedKey{107, false, false, false}},
        {"ctrl+minus", ParsedKey{189, true, false, false}},
        {"plus", ParsedKey{187, false, false, false}},
        {"pagedown", ParsedKey{34, false, false, false}},
        {"esc", ParsedKey{27, false, false, false}},
        {"backspace", ParsedKey{8, false, false, false}},
        {"space", ParsedKey{32, false, false, false}},
        // Words are case-sensitive: "Ctrl" is skipped and "F" alone is the F key.
        {"Ctrl+F", ParsedKey{'F', false, false, false}},
        // A modifier without a key binds key 0, which no key press reaches.
        {"ctrl+", ParsedKey{0, true, false, false}},
        {"ctrl+f11", ParsedKey{0, true, false, false}},
        {"+", ParsedKey{0, false, false, false}},
        // The last key part wins.
        {"a+b", ParsedKey{'B', false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseKeyText(c.text), c.key) << c.text;
}

TEST(HexKeyText, MenuLabelsShowTheFirstKeyOfAnItem)
{
    EXPECT_EQ(MenuKeyText({CMD_SEARCH_DLG, 33001, 'F', true, false, false}), "\tCtrl+F");
    EXPECT_EQ(MenuKeyText({CMD_NAV_REPFWD, 33009, VK::Right, true, true, false}), "\tCtrl+Shift+Right Arrow");
    EXPECT_EQ(MenuKeyText({CMD_SEL_MARKSTART, 33040, '1', false, false, true}), "\tAlt+1");
    EXPECT_EQ(MenuKeyText({CMD_SEARCH_PREV, 33003, VK::F1 + 2, false, true, false}), "\tShift+F3");
    EXPECT_EQ(KeyMenuName(107), "Num Plus");

    const KeyBinding key{CMD_APPEAR_FONTINC, 33050, VK::OemPlus, true, false, false};
    EXPECT_EQ(MenuItemText("Increase Font Size\tCtrl+MouseWheelUp", &key), "Increase Font Size\tCtrl+Plus");
    EXPECT_EQ(MenuItemText("Increase Font Size\tCtrl+MouseWheelUp", nullptr), "Increase Font Size\tCtrl+MouseWheelUp");
    const KeyBinding keyless{CMD_SEL_ALL, 33042, 0, true, false, false};
    EXPECT_EQ(MenuItemText("Select All", &keyless), "Select All");

    const auto keys = BuiltInKeyBindings();
    ASSERT_NE(MenuBinding(keys, 33001), nullptr);
    EXPECT_EQ(MenuBinding(keys, 33001)->vk, 'F'); // Ctrl+H comes second
    EXPECT_EQ(MenuBinding(keys, 33049), nullptr);
    EXPECT_EQ(MenuBinding(keys, 0), nullptr);
}

TEST(HexKeyBindings, BuiltInBindingsGiveEveryCommandItsEntryAndDefaultKeys)
{
    const auto keys = BuiltInKeyBindings();
    // One entry per command in command order, then the second key of the search dialog.
    ASSERT_EQ(keys.size(), 66u);
    for (std::size_t i = 0; i < 65; ++i) {
        EXPECT_EQ(static_cast<std::size_t>(keys[i].cmd), i + 1);
        EXPECT_EQ(keys[i].menuId, CommandInfo(keys[i].cmd)->menuId);
    }
    EXPECT_EQ(keys[65], (KeyBinding{CMD_SEARCH_DLG, 33001, 'H', true, false, false}));

    struct Default {
        HexCommand cmd;
        ParsedKey key;
    };
    const Default defaults[] = {
        {CMD_SEARCH_DLG, {'F', true, false, false}},
        {CMD_SEARCH_NEXT, {VK::F1 + 2, false, false, false}},
        {CMD_NAV_GOTO_DLG, {'G', true, false, true}},
        {CMD_NAV_PAGEEND, {VK::Next, true, false, false}},
        {CMD_GROUPBY_BYTE, {0, false, false, false}},
        {CMD_BKM_PREV, {VK::F1 + 1, false, true, false}},
        {CMD_CLPBRD_COPY_HEX, {'C', true, false, false}},
        {CMD_CLPBRD_COPY_HEXLE, {0, false, false, false}},
        {CMD_CLPBRD_PASTE_HEX, {'V', true, false, false}},
        {CMD_MODIFY_OPERS_DLG, {'O', true, false, false}},
        {CMD_MODIFY_REDO, {'Y', true, false, false}},
        {CMD_SEL_MARKEND, {'2', false, false, true}},
        {CMD_SEL_ADDDOWN, {VK::Down, false, true, false}},
        {CMD_PRINT_DLG, {0, false, false, false}},
        {CMD_SCROLL_PAGEUP, {VK::Prior, false, false, false}},
        {CMD_TEMPL_APPLYCURR, {'C', true, false, true}},
        {CMD_TEMPL_DLG_MGR, {'T', true, false, true}},
    };
    for (const Default& d : defaults) {
        const KeyBinding& b = keys[static_cast<std::size_t>(d.cmd) - 1];
        EXPECT_EQ((ParsedKey{b.vk, b.ctrl, b.shift, b.alt}), d.key) << static_cast<int>(d.cmd);
    }
    EXPECT_EQ(FindMenuCommand(keys, 33004), CMD_GROUPBY_BYTE);
    EXPECT_EQ(FindMenuCommand(keys, 40000), std::nullopt);
}

TEST(HexKeyBindings, DocumentsAreTypeCheckedAndBadPartsSkipped)
{
    const auto keys = ParseKeyBindings(R"({
        "CMD_SEL_ALL": ["ctrl+l", 5, "alt+a", ""],
        "CMD_NOT_A_COMMAND": ["ctrl+k"],
        "CMD_PRINT_DLG": "ctrl+p",
        "CMD_ABOUT_DLG": {"key": "f1"},
        "CMD_CARET_LEFT": [["left"]],
        "CMD_APPEAR_FONTINC": ["ctrl+plus"]
    })");
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->size(), 66u);
    EXPECT_EQ((*keys)[41], (KeyBinding{CMD_SEL_ALL, 33042, 'L', true, false, false}));
    EXPECT_EQ((*keys)[65], (KeyBinding{CMD_SEL_ALL, 33042, 'A', false, false, true}));
    for (const HexCommand cmd : {CMD_PRINT_DLG, CMD_ABOUT_DLG, CMD_CARET_LEFT, CMD_SEARCH_DLG})
        EXPECT_EQ((*keys)[static_cast<std::size_t>(cmd) - 1].vk, 0u) << static_cast<int>(cmd);
    EXPECT_EQ(FindKeyCommand(*keys, VK::OemPlus, true, false, false), CMD_APPEAR_FONTINC);
    EXPECT_EQ(FindKeyCommand(*keys, 'K', true, false, false), std::nullopt);

    // Not JSON, or not an object at its root: nothing.
    for (const std::string_view bad : {"", "{", "[\"ctrl+f\"]", "\"CMD_SEL_ALL\"", "{\"CMD_SEL_ALL\": [\"ctrl+a\"]} x",
                                       "{\"CMD_SEL_ALL\": [\"ctrl+a\",]}"})
        EXPECT_FALSE(ParseKeyBindings(bad)) << bad;
    // Nesting deep enough to exhaust a recursive parser's stack is just a parse.
    std::string deep = "{\"CMD_SEL_ALL\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    EXPECT_TRUE(ParseKeyBindings(deep));
    // A byte-order mark is no part of the document.
    EXPECT_TRUE(ParseKeyBindings("\xEF\xBB\xBF{}"));
}

TEST(HexKeyBindings, FilesAreReadWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("keys.json")).toStdString();
    {
        std::ofstream file(path, std::ios::binary);
        file << R"({"CMD_SEL_ALL": ["ctrl+shift+a"]})";
    }
    const auto keys = LoadKeyBindingsFile(path);
    ASSERT_TRUE(keys);
    EXPECT_EQ(FindKeyCommand(*keys, 'A', true, true, false), CMD_SEL_ALL);
    EXPECT_FALSE(LoadKeyBindingsFile(dir.filePath(QStringLiteral("missing.json")).toStdString()));
    EXPECT_FALSE(LoadKeyBindingsFile(dir.path().toStdString())); // a folder
}

} // namespace
