#pragma once

#include "hexview/core/HexTypes.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace HEXVIEW::INTERNAL {

// When a command may run.
enum class HexCmdNeed : std::uint8_t {
    Always,
    Data,           // data attached
    DataPages,      // data attached and the data falls into pages
    Selection,      // data attached and a selection present
    ScreenCopy,     // a selection that the screen layout can show: not a block of lines
    PasteText,      // writable data and text on the clipboard
    WritableSelection, // writable data and a selection present
    Undo,           // writable data and a modification to take back
    Redo,           // writable data and an undone modification to write again
    Bookmarks,      // the bookmark store holds a bookmark
    BookmarkAtCaret, // a bookmark covers the caret
    TemplApplyCurrent, // data, and the template manager can apply its current template
    TemplApplied,   // data and an applied template
    TemplFieldAtCaret, // data and a field of an applied template at the caret
    Writable,       // writable data attached
    RepeatJump,     // data attached and a relative go-to jump to repeat
    SearchAgain,    // the search dialog can repeat its last search (its own test, data included)
    Later,          // its dialog or engine is not part of the view yet: never available
};

// One command: its name in key-binding files, its context-menu item (0 = none) and that item's
// text, and when it may run.
struct HexCommandInfo {
    HexCommand cmd{};
    std::string_view name;
    std::uint16_t menuId{};
    std::string_view menuText;
    HexCmdNeed need{HexCmdNeed::Always};
};

// The 65 commands in value order.
[[nodiscard]] std::span<const HexCommandInfo> CommandTable();
// The row of a command; null for values outside 1..65.
[[nodiscard]] const HexCommandInfo* CommandInfo(HexCommand cmd);
// The row of a command name ("CMD_SEARCH_DLG"); names are case-sensitive.
[[nodiscard]] const HexCommandInfo* CommandByName(std::string_view name);
// The row of a context-menu id; null for ids no command has.
[[nodiscard]] const HexCommandInfo* CommandByMenuId(std::uint16_t menuId);

// What availability depends on, read from the view (and the clipboard) by the caller.
struct HexCommandState {
    bool created{false};
    bool hasData{false};
    bool writable{false};
    bool hasSelection{false};
    bool hasPages{false};
    bool blockSelection{false}; // the selection is a block of lines made with Alt
    bool clipboardHasText{false};
    bool canUndo{false}; // an undo record (redo record) exists and no modification runs
    bool canRedo{false};
    bool hasBookmarks{false};
    bool bookmarkAtCaret{false};
    bool canApplyTemplate{false}; // the template manager's window exists and a template is loaded
    bool templateApplied{false};
    bool templateFieldAtCaret{false};
    bool canRepeat{false}; // the go-to dialog made a relative jump
    bool canSearchAgain{false}; // the search dialog's CanSearchAgain
};

// Whether a command may run in that state. Nothing is available before the view is created;
// values outside 1..65 are available then, and run nothing.
[[nodiscard]] bool CommandAvailable(HexCommand cmd, const HexCommandState& state);

} // namespace HEXVIEW::INTERNAL
