#include "hexview/core/HexCommands.h"

#include <algorithm>

namespace HEXVIEW::INTERNAL {
namespace {

using enum HexCommand;
using N = HexCmdNeed;

constexpr HexCommandInfo kCommands[] = {
    {CMD_SEARCH_DLG, "CMD_SEARCH_DLG", 33001, "Search and Replace...", N::Data},
    {CMD_SEARCH_NEXT, "CMD_SEARCH_NEXT", 33002, "Search Next", N::SearchAgain},
    {CMD_SEARCH_PREV, "CMD_SEARCH_PREV", 33003, "Search Previous", N::SearchAgain},
    {CMD_NAV_GOTO_DLG, "CMD_NAV_GOTO_DLG", 33008, "Go to Address...", N::Data},
    {CMD_NAV_REPFWD, "CMD_NAV_REPFWD", 33009, "Repeat Forward", N::RepeatJump},
    {CMD_NAV_REPBKW, "CMD_NAV_REPBKW", 33010, "Repeat Backward", N::RepeatJump},
    {CMD_NAV_DATABEG, "CMD_NAV_DATABEG", 33011, "Data Beginning", N::Data},
    {CMD_NAV_DATAEND, "CMD_NAV_DATAEND", 33012, "Data End", N::Data},
    {CMD_NAV_PAGEBEG, "CMD_NAV_PAGEBEG", 33013, "Page Beginning", N::DataPages},
    {CMD_NAV_PAGEEND, "CMD_NAV_PAGEEND", 33014, "Page End", N::DataPages},
    {CMD_NAV_LINEBEG, "CMD_NAV_LINEBEG", 33015, "Line Beginning", N::Data},
    {CMD_NAV_LINEEND, "CMD_NAV_LINEEND", 33016, "Line End", N::Data},
    {CMD_GROUPBY_BYTE, "CMD_GROUPBY_BYTE", 33004, "8bit Byte", N::Always},
    {CMD_GROUPBY_WORD, "CMD_GROUPBY_WORD", 33005, "16bit Word", N::Always},
    {CMD_GROUPBY_DWORD, "CMD_GROUPBY_DWORD", 33006, "32bit Dword", N::Always},
    {CMD_GROUPBY_QWORD, "CMD_GROUPBY_QWORD", 33007, "64bit Qword", N::Always},
    {CMD_BKM_ADD, "CMD_BKM_ADD", 33017, "Add Bookmark", N::Data},
    {CMD_BKM_REMOVE, "CMD_BKM_REMOVE", 33018, "Remove Bookmark", N::BookmarkAtCaret},
    {CMD_BKM_NEXT, "CMD_BKM_NEXT", 33019, "Go Next Bookmark", N::Bookmarks},
    {CMD_BKM_PREV, "CMD_BKM_PREV", 33020, "Go Previous Bookmark", N::Bookmarks},
    {CMD_BKM_REMOVEALL, "CMD_BKM_REMOVEALL", 33021, "Remove All Bookmarks", N::Bookmarks},
    {CMD_BKM_DLG_MGR, "CMD_BKM_DLG_MGR", 33022, "Bookmarks Manager...", N::Data},
    {CMD_CLPBRD_COPY_HEX, "CMD_CLPBRD_COPY_HEX", 33023, "Copy as Hex Bytes", N::Selection},
    {CMD_CLPBRD_COPY_HEXLE, "CMD_CLPBRD_COPY_HEXLE", 33024, "Copy as Hex Bytes (LE)", N::Selection},
    {CMD_CLPBRD_COPY_HEXFMT, "CMD_CLPBRD_COPY_HEXFMT", 33025, "Copy as Hex Formatted", N::Selection},
    {CMD_CLPBRD_COPY_TEXTCP, "CMD_CLPBRD_COPY_TEXTCP", 33026, "Copy as Text CP", N::Selection},
    {CMD_CLPBRD_COPY_BASE64, "CMD_CLPBRD_COPY_BASE64", 33027, "Copy as Base64", N::Selection},
    {CMD_CLPBRD_COPY_CARR, "CMD_CLPBRD_COPY_CARR", 33028, "Copy as \"C\" Array", N::Selection},
    {CMD_CLPBRD_COPY_GREPHEX, "CMD_CLPBRD_COPY_GREPHEX", 33029, "Copy as Grep Hex", N::Selection},
    {CMD_CLPBRD_COPY_PRNTSCRN, "CMD_CLPBRD_COPY_PRNTSCRN", 33030, "Copy as Print Screen", N::ScreenCopy},
    {CMD_CLPBRD_COPY_OFFSET, "CMD_CLPBRD_COPY_OFFSET", 33031, "Copy Caret Offset", N::Data},
    {CMD_CLPBRD_PASTE_HEX, "CMD_CLPBRD_PASTE_HEX", 33032, "Paste as Hex Bytes", N::PasteText},
    {CMD_CLPBRD_PASTE_TEXTUTF16, "CMD_CLPBRD_PASTE_TEXTUTF16", 33033, "Paste as Text UTF-16", N::PasteText},
    {CMD_CLPBRD_PASTE_TEXTCP, "CMD_CLPBRD_PASTE_TEXTCP", 33034, "Paste as Text CP", N::PasteText},
    {CMD_MODIFY_OPERS_DLG, "CMD_MODIFY_OPERS_DLG", 33035, "Operations...", N::Writable},
    {CMD_MODIFY_FILLZEROS, "CMD_MODIFY_FILLZEROS", 33036, "Fill with Zeros", N::WritableSelection},
    {CMD_MODIFY_FILLDATA_DLG, "CMD_MODIFY_FILLDATA_DLG", 33037, "Fill with Data...", N::Writable},
    {CMD_MODIFY_UNDO, "CMD_MODIFY_UNDO", 33038, "Undo", N::Undo},
    {CMD_MODIFY_REDO, "CMD_MODIFY_REDO", 33039, "Redo", N::Redo},
    {CMD_SEL_MARKSTART, "CMD_SEL_MARKSTART", 33040, "Mark Selection Start", N::Data},
    {CMD_SEL_MARKEND, "CMD_SEL_MARKEND", 33041, "Mark Selection End", N::Data},
    {CMD_SEL_ALL, "CMD_SEL_ALL", 33042, "Select All", N::Data},
    {CMD_SEL_ADDLEFT, "CMD_SEL_ADDLEFT", 0, {}, N::Always},
    {CMD_SEL_ADDRIGHT, "CMD_SEL_ADDRIGHT", 0, {}, N::Always},
    {CMD_SEL_ADDUP, "CMD_SEL_ADDUP", 0, {}, N::Always},
    {CMD_SEL_ADDDOWN, "CMD_SEL_ADDDOWN", 0, {}, N::Always},
    {CMD_DATAINTERP_DLG, "CMD_DATAINTERP_DLG", 33047, "Data Interpreter...", N::Data},
    {CMD_ENCODING_DLG, "CMD_ENCODING_DLG", 33048, "Text Encoding...", N::Always},
    {CMD_APPEAR_FONT_DLG, "CMD_APPEAR_FONT_DLG", 33049, "Choose Font...", N::Always},
    {CMD_APPEAR_FONTINC, "CMD_APPEAR_FONTINC", 33050, "Increase Font Size\tCtrl+MouseWheelUp", N::Always},
    {CMD_APPEAR_FONTDEC, "CMD_APPEAR_FONTDEC", 33051, "Decrease Font Size\tCtrl+MouseWheelDown", N::Always},
    {CMD_APPEAR_CAPACINC, "CMD_APPEAR_CAPACINC", 33052, "Increase Capacity\tCtrl+Shift+MouseWheelUp", N::Always},
    {CMD_APPEAR_CAPACDEC, "CMD_APPEAR_CAPACDEC", 33053, "Decrease Capacity\tCtrl+Shift+MouseWheelDown", N::Always},
    {CMD_PRINT_DLG, "CMD_PRINT_DLG", 33054, "Print...", N::Always},
    {CMD_ABOUT_DLG, "CMD_ABOUT_DLG", 33055, "About...", N::Always},
    {CMD_CARET_LEFT, "CMD_CARET_LEFT", 0, {}, N::Data},
    {CMD_CARET_RIGHT, "CMD_CARET_RIGHT", 0, {}, N::Data},
    {CMD_CARET_UP, "CMD_CARET_UP", 0, {}, N::Data},
    {CMD_CARET_DOWN, "CMD_CARET_DOWN", 0, {}, N::Data},
    {CMD_SCROLL_PAGEUP, "CMD_SCROLL_PAGEUP", 0, {}, N::Always},
    {CMD_SCROLL_PAGEDOWN, "CMD_SCROLL_PAGEDOWN", 0, {}, N::Always},
    {CMD_TEMPL_APPLYCURR, "CMD_TEMPL_APPLYCURR", 33043, "Apply Current Template", N::TemplApplyCurrent},
    {CMD_TEMPL_DISAPPLY, "CMD_TEMPL_DISAPPLY", 33044, "Disapply Template", N::TemplFieldAtCaret},
    {CMD_TEMPL_DISAPPALL, "CMD_TEMPL_DISAPPALL", 33045, "Disapply All Templates", N::TemplApplied},
    {CMD_TEMPL_DLG_MGR, "CMD_TEMPL_DLG_MGR", 33046, "Template Manager...", N::Always},
};
static_assert(std::size(kCommands) == 65);

constexpr bool InValueOrder()
{
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
        if (static_cast<std::size_t>(kCommands[i].cmd) != i + 1)
            return false;
    }
    return true;
}
static_assert(InValueOrder());

} // namespace

std::span<const HexCommandInfo> CommandTable()
{
    return kCommands;
}

const HexCommandInfo* CommandInfo(HexCommand cmd)
{
    const auto value = static_cast<std::size_t>(cmd);
    return (value >= 1 && value <= std::size(kCommands)) ? &kCommands[value - 1] : nullptr;
}

const HexCommandInfo* CommandByName(std::string_view name)
{
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [name](const HexCommandInfo& c) { return c.name == name; });
    return it != std::end(kCommands) ? &*it : nullptr;
}

const HexCommandInfo* CommandByMenuId(std::uint16_t menuId)
{
    if (menuId == 0)
        return nullptr;
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [menuId](const HexCommandInfo& c) { return c.menuId == menuId; });
    return it != std::end(kCommands) ? &*it : nullptr;
}

bool CommandAvailable(HexCommand cmd, const HexCommandState& s)
{
    if (!s.created)
        return false;
    const HexCommandInfo* info = CommandInfo(cmd);
    if (info == nullptr)
        return true;
    switch (info->need) {
    case N::Always: return true;
    case N::Data: return s.hasData;
    case N::DataPages: return s.hasData && s.hasPages;
    case N::Selection: return s.hasData && s.hasSelection;
    case N::ScreenCopy: return s.hasData && s.hasSelection && !s.blockSelection;
    case N::PasteText: return s.hasData && s.writable && s.clipboardHasText;
    case N::WritableSelection: return s.hasData && s.writable && s.hasSelection;
    case N::Undo: return s.hasData && s.writable && s.canUndo;
    case N::Redo: return s.hasData && s.writable && s.canRedo;
    case N::Bookmarks: return s.hasBookmarks; // the store's own test, without data
    case N::BookmarkAtCaret: return s.hasBookmarks && s.bookmarkAtCaret;
    case N::TemplApplyCurrent: return s.hasData && s.canApplyTemplate;
    case N::TemplApplied: return s.hasData && s.templateApplied;
    case N::TemplFieldAtCaret: return s.hasData && s.templateApplied && s.templateFieldAtCaret;
    case N::Writable: return s.hasData && s.writable;
    case N::RepeatJump: return s.hasData && s.canRepeat;
    case N::SearchAgain: return s.canSearchAgain;
    case N::Later: return false;
    }
    return false;
}

} // namespace HEXVIEW::INTERNAL
