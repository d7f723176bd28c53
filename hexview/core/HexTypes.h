#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Records and enumerations the hex view shares with its host, its dialogs and its window-free core.
namespace HEXVIEW {

class IHexView;
struct HEXBOOKMARK;

using SpanByte = std::span<std::uint8_t>;
using SpanCByte = std::span<const std::uint8_t>;
using COLORREF = std::uint32_t; // 0x00BBGGRR, as the palette tables are written

[[nodiscard]] constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return COLORREF{r} | (COLORREF{g} << 8) | (COLORREF{b} << 16);
}

constexpr std::uint64_t kNoOffset = ~std::uint64_t{0}; // "unset" for marks and offsets

struct HEXREGION {
    std::uint64_t offset{};
    std::uint64_t size{};
    std::uint8_t flag{}; // change marks: 1 = the high digit was typed, 0 = the low digit or a whole byte
    bool operator==(const HEXREGION&) const = default;
};
using VecRegion = std::vector<HEXREGION>;

enum class HexNotifyCode : std::uint32_t {
    BookmarkAtCaret = 256,
    CaretChanged = 257,
    ViewDestroyed = 259,
    MenuCommand = 260,
    SelectionChanged = 261,
    DataChanged = 262,
};

// Header of every record the view hands to its host (notifications, data and colour requests).
struct HEXNMHDR {
    IHexView* view{};
    std::uint32_t controlId{};
    std::uint32_t code{};
};

// The record of BookmarkAtCaret (256): the bookmark the caret moved onto, valid during the call.
struct HEXBKMINFO {
    HEXNMHDR hdr;
    const HEXBOOKMARK* bookmark{};
};

// The record of MenuCommand (260): a context-menu item no command of the view has.
struct HEXMENUINFO {
    HEXNMHDR hdr;
    std::int32_t x{}; // where the menu was asked for: always 0, 0
    std::int32_t y{};
    std::uint16_t menuId{};
    bool show{true};
};

// Receives the view's notifications. The view delivers them to the nearest ancestor widget
// that implements this interface (the page or dialog that holds it).
class IHexViewNotify {
public:
    // hdr begins the notification's record: for BookmarkAtCaret it is the hdr of a HEXBKMINFO, for
    // MenuCommand of a HEXMENUINFO.
    virtual void OnHexNotify(const HEXNMHDR& hdr) = 0;

protected:
    ~IHexViewNotify() = default;
};

struct HEXDATAREQUEST {
    HEXNMHDR hdr;
    HEXREGION region;
    SpanByte data; // get: the provider puts the bytes here; set: the modified bytes
};

// Host-side access to data the view does not hold itself. GetData may answer with fewer bytes
// than asked (or none); the view never reads past what it was given. A modification above 1 MiB
// calls both, and a search over more than 10 MiB, Find All and Replace All call GetData, from a
// worker thread while the UI thread runs the modal progress dialog: they must not wait for the
// UI thread.
class IHexDataProvider {
public:
    virtual void OnHexGetData(HEXDATAREQUEST& req) = 0;
    virtual void OnHexSetData(const HEXDATAREQUEST& req) = 0;

protected:
    ~IHexDataProvider() = default;
};

struct HEXCOLOR {
    COLORREF clrBk{};
    COLORREF clrText{};
    bool operator==(const HEXCOLOR&) const = default;
};

struct HEXCOLORINFO {
    HEXNMHDR hdr;
    std::uint64_t offset{};
    const HEXCOLOR* pClr{}; // null on entry; the provider points it at its colours or leaves it
};

class IHexColorProvider {
public:
    virtual void OnHexGetColor(HEXCOLORINFO& info) = 0;

protected:
    ~IHexColorProvider() = default;
};

constexpr std::uint32_t kDefaultCacheSize = 0x800000;
constexpr std::uint32_t kMinCacheSize = 0x10000;

struct HEXATTACH {
    SpanByte data; // with a data provider only the size counts
    IHexDataProvider* dataProvider{};
    IHexColorProvider* colorProvider{};
    std::uint32_t cacheSize{kDefaultCacheSize};
    bool writable{false};
    bool deferredScroll{false};
};

struct HEXHITRESULT {
    std::uint64_t offset{};
    bool textColumn{false}; // this layout has no text column
    bool highDigit{true};
    bool operator==(const HEXHITRESULT&) const = default;
};

struct HEXVISIBILITY {
    std::int8_t vert{-1}; // -1 above the visible lines, 0 visible, 1 below
    std::int8_t horz{-1}; // -1 left of the client area, 0 visible, 1 right
    [[nodiscard]] bool IsInView() const { return vert == 0 && horz == 0; }
    bool operator==(const HEXVISIBILITY&) const = default;
};

enum class HexWindowKind : std::uint8_t {
    View = 0,
    Bookmarks = 1,
    DataInterp = 2,
    Modify = 3,
    Search = 4,
    Encoding = 5,
    GoTo = 6,
    TemplMgr = 7,
};

// Palette entries, in the order of HEXPALETTE.
enum class HexClr : std::uint8_t {
    HexText = 0,
    HexTextAlt = 1,
    SelText = 2,        // selected digits and offsets; background of change marks
    DataInterpText = 3,
    OffsetText = 4,     // caption, ruler, offsets
    InfoText = 5,
    InfoTextAlt = 6,
    CaretText = 7,
    Background = 8,
    SelBk = 9,          // background of selected digits and offsets; digits of change marks
    DataInterpBk = 10,
    StatusBk = 11,
    CaretBk = 12,
    CaretSelBk = 13,
};

struct HEXPALETTE {
    std::array<COLORREF, 14> clr{};
    [[nodiscard]] COLORREF operator[](HexClr e) const { return clr[static_cast<std::size_t>(e)]; }
    COLORREF& operator[](HexClr e) { return clr[static_cast<std::size_t>(e)]; }
    bool operator==(const HEXPALETTE&) const = default;
};

// The view's default palette; the three system colours come from the host's look.
[[nodiscard]] constexpr HEXPALETTE MakeDefaultPalette(COLORREF windowText, COLORREF window, COLORREF buttonFace)
{
    return HEXPALETTE{{windowText, windowText, 0x0A08E4, 0xFAFAFA, 0xB40000, windowText, 0x960000,
                       0xFFFFFF, window, 0xFFFFFF, 0x163A93, buttonFace, 0xFF0000, 0xC80000}};
}

enum class ModifyMode : std::uint8_t {
    WriteOnce = 0,
    RepeatData = 1,
    Operation = 2,
    RandomMt19937 = 3,
    RandomFast = 4,
};

enum class DataOperation : std::uint8_t {
    Assign = 0, Or, Xor, And, Not, Shl, Shr, Rotl, Rotr, SwapBytes,
    Add, Subtract, Multiply, Divide, Ceiling, Floor,
};

enum class OperandSize : std::uint8_t { Byte = 1, Word = 2, Dword = 4, Qword = 8 };

// A modification (IHexView::ModifyBytes).
struct HEXMODIFYREQ {
    ModifyMode mode{ModifyMode::WriteOnce};
    DataOperation operation{DataOperation::Assign}; // mode Operation
    std::uint8_t operandSize{};                     // mode Operation: element width, 1, 2, 4 or 8
    // WriteOnce: the bytes to write; RepeatData: the pattern; Operation: the operand, its first
    // operandSize bytes in host order; unused by the random modes.
    SpanCByte data;
    VecRegion regions; // WriteOnce writes at the last one only, unless everyRegion
    bool bigEndian{false}; // mode Operation: elements are big-endian in the data
    // WriteOnce: the bytes once at every region, in one modification with one undo record, each
    // region a change mark (a Replace All).
    bool everyRegion{false};
};

enum class HexCommand : std::uint8_t {
    CMD_SEARCH_DLG = 1, CMD_SEARCH_NEXT, CMD_SEARCH_PREV,
    CMD_NAV_GOTO_DLG, CMD_NAV_REPFWD, CMD_NAV_REPBKW,
    CMD_NAV_DATABEG, CMD_NAV_DATAEND, CMD_NAV_PAGEBEG, CMD_NAV_PAGEEND, CMD_NAV_LINEBEG, CMD_NAV_LINEEND,
    CMD_GROUPBY_BYTE, CMD_GROUPBY_WORD, CMD_GROUPBY_DWORD, CMD_GROUPBY_QWORD,
    CMD_BKM_ADD, CMD_BKM_REMOVE, CMD_BKM_NEXT, CMD_BKM_PREV, CMD_BKM_REMOVEALL, CMD_BKM_DLG_MGR,
    CMD_CLPBRD_COPY_HEX, CMD_CLPBRD_COPY_HEXLE, CMD_CLPBRD_COPY_HEXFMT, CMD_CLPBRD_COPY_TEXTCP,
    CMD_CLPBRD_COPY_BASE64, CMD_CLPBRD_COPY_CARR, CMD_CLPBRD_COPY_GREPHEX, CMD_CLPBRD_COPY_PRNTSCRN,
    CMD_CLPBRD_COPY_OFFSET, CMD_CLPBRD_PASTE_HEX, CMD_CLPBRD_PASTE_TEXTUTF16, CMD_CLPBRD_PASTE_TEXTCP,
    CMD_MODIFY_OPERS_DLG, CMD_MODIFY_FILLZEROS, CMD_MODIFY_FILLDATA_DLG, CMD_MODIFY_UNDO, CMD_MODIFY_REDO,
    CMD_SEL_MARKSTART, CMD_SEL_MARKEND, CMD_SEL_ALL,
    CMD_SEL_ADDLEFT, CMD_SEL_ADDRIGHT, CMD_SEL_ADDUP, CMD_SEL_ADDDOWN,
    CMD_DATAINTERP_DLG, CMD_ENCODING_DLG,
    CMD_APPEAR_FONT_DLG, CMD_APPEAR_FONTINC, CMD_APPEAR_FONTDEC, CMD_APPEAR_CAPACINC, CMD_APPEAR_CAPACDEC,
    CMD_PRINT_DLG, CMD_ABOUT_DLG,
    CMD_CARET_LEFT, CMD_CARET_RIGHT, CMD_CARET_UP, CMD_CARET_DOWN,
    CMD_SCROLL_PAGEUP, CMD_SCROLL_PAGEDOWN,
    CMD_TEMPL_APPLYCURR, CMD_TEMPL_DISAPPLY, CMD_TEMPL_DISAPPALL, CMD_TEMPL_DLG_MGR,
};
static_assert(static_cast<int>(HexCommand::CMD_TEMPL_DLG_MGR) == 65);
static_assert(static_cast<int>(HexCommand::CMD_SEL_ALL) == 42);
static_assert(static_cast<int>(HexCommand::CMD_CARET_LEFT) == 56);

} // namespace HEXVIEW
