#pragma once
// Dialog, menu and toolbar tables: each dialog is a transcription of its resource, one constexpr row
// per control, in dialog units. DialogBase turns the rows into widgets.
#include <cstdint>
#include <span>
#include <string_view>

namespace tarvix {

enum class ControlKind : std::uint8_t {
    PushButton,
    DefPushButton,
    CheckBox, // auto check box
    Radio,    // auto radio button
    GroupBox,
    LText,
    CText,
    RText,
    Edit,
    ComboDropList, // not editable
    ComboDropDown, // editable
    ListBox,
    ListReport, // list control in report view
    Tab,
    Progress,
    Custom, // placeholder the real control (the hex view) replaces
};

// Control style flags.
namespace Style {
inline constexpr std::uint32_t Group = 0x001; // starts a radio group (and ends the previous one)
inline constexpr std::uint32_t TabStop = 0x002; // recorded only: Qt keeps its own tab chain
inline constexpr std::uint32_t Disabled = 0x004;
inline constexpr std::uint32_t Hidden = 0x008;
inline constexpr std::uint32_t ReadOnly = 0x010;
inline constexpr std::uint32_t NoSel = 0x020; // list box without selection
inline constexpr std::uint32_t HScroll = 0x040; // list box scrolls sideways
inline constexpr std::uint32_t VScroll = 0x080; // recorded only: lists always scroll as needed
inline constexpr std::uint32_t Border = 0x100;  // recorded only: framed controls keep Qt's frame
inline constexpr std::uint32_t Sorted = 0x200; // recorded only: lists are filled in the caller's order
inline constexpr std::uint32_t Notify = 0x400; // recorded only
// A list filled row by row by its owner as it shows them (a virtual list); read by the list
// control that takes the place of a Custom row (DialogBase::itemStyle).
inline constexpr std::uint32_t OwnerData = 0x1000;
} // namespace Style

// Dialog style flags. A page inside another window is made with DialogBase::createChild.
namespace DialogStyle {
inline constexpr std::uint32_t MinimizeBox = 0x02;
inline constexpr std::uint32_t Resizable = 0x04; // sizing border; otherwise the size is fixed
// A tool window (Qt::Tool): stays above its parent window, small caption, no task-bar entry.
// Every modeless dialog of the hex view is one.
inline constexpr std::uint32_t ToolWindow = 0x08;
// The application's own window: a normal top-level window with minimise and maximise boxes,
// resizable, run by DialogBase::runAsMainWindow.
inline constexpr std::uint32_t MainWindow = 0x10 | Resizable | MinimizeBox;
} // namespace DialogStyle

// How an edge of a control follows a resizable dialog's client area. Horizontally an edge stays
// or moves with the whole change of width (Upper counts as All). Vertically the change of height
// falls in two bands: the upper band takes all shrinking and two thirds of growth, the lower band
// the remaining third; an edge stays, moves with the upper band, or with the whole change.
enum class Follow : std::uint8_t { None, Upper, All };

struct ControlAnchor {
    int id;
    Follow left, top, right, bottom;
};

struct DuRect {
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct ControlRow {
    ControlKind kind;
    int id; // -1 for "none"; several rows may share it
    std::string_view text; // UTF-8
    DuRect rect;
    std::uint32_t style = 0;
    std::span<const std::string_view> items = {}; // initial combo or list items
};

// Menu: popups in order, each a run of items; id 0 is a separator.
inline constexpr int kSeparator = 0;

struct MenuItemRow {
    int id;
    std::string_view text; // with '&' before the mnemonic
};

struct MenuPopupRow {
    std::string_view text;
    std::span<const MenuItemRow> items;
};

// Toolbar: buttons in order; id 0 is a separator. icon is a resource path or empty.
struct ToolbarRow {
    int id;
    std::string_view text = {};
    std::string_view icon = {};
};

struct DialogFont {
    std::string_view face;
    int pointSize;
};

struct DialogTemplate {
    int id;
    std::string_view caption;
    std::uint32_t style;
    DialogFont font;
    int cx, cy; // size in dialog units
    std::span<const ControlRow> controls;
    std::span<const MenuPopupRow> menu = {};
    // Controls that follow a resizable client area; the others keep their place and size.
    std::span<const ControlAnchor> anchors = {};
};

} // namespace tarvix
