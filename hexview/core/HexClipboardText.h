#pragma once

#include "hexview/core/HexLineText.h"
#include "hexview/core/HexTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace HEXVIEW::INTERNAL {

class HexDataAccess;
class HexLayout;

// The layouts of a copy, by their number.
enum class HexCopyMode : std::uint8_t {
    Hex = 0,           // 4D5A90
    HexReversed = 1,   // 905A4D: the bytes read as one little-endian number
    HexFormatted = 2,  // as the lines of the screen, or the rows of a block
    Base64 = 3,
    CArray = 4,        // unsigned char data[3] = { ... };
    GrepHex = 5,       // \x4D\x5A\x90
    PrintScreen = 6,   // header, offsets and the selected cells of each touched line
    CaretOffset = 7,   // the caret offset as the offset column writes it
    TextCodePage = 8,  // the bytes as characters of the view's code page
};

// The largest selection a copy takes.
inline constexpr std::uint64_t kMaxCopyBytes = 0x800000;

// Everything a copy layout reads besides the bytes.
struct HexCopyContext {
    HexLineShape shape;                // capacity and group size
    std::uint64_t firstOffset{};       // of the selection
    std::uint32_t firstRegionSize{};   // bytes per row of a block
    bool block{false};                 // the selection is a block of rows (made with Alt)
    const HexLayout* layout{};         // offset texts: print screen and caret offset
    std::string_view ruler;            // the header ruler: print screen
    std::uint64_t caret{};             // caret offset
    int codePage{-1};                  // -1 ASCII, 0 UTF-16, else a Windows code page
    char16_t substitute{u'.'};         // stands for characters that cannot be shown
    std::u16string_view eol{u"\n"};    // line break of the produced text
};

// The text of a copy of the selected bytes (in selection order) in one of the layouts. A block
// selection has no print-screen text (empty).
[[nodiscard]] std::u16string BuildCopyText(HexCopyMode mode, SpanCByte bytes, const HexCopyContext& ctx);

// Replaces, in place, every character that cannot be shown, except CR and LF, by the substitute:
// with asciiOnly every character outside 32..126, otherwise every code point that is not
// printable (an unpaired surrogate included).
void ReplaceUnprintable(std::u16string& text, bool asciiOnly, char16_t substitute);

// The number of bytes of the regions (saturating).
[[nodiscard]] std::uint64_t RegionBytes(const VecRegion& regions);

// Reads the bytes of the regions in order, each region piece by piece as the data gives them;
// nothing when a byte cannot be read (a region past the data end, a provider that stops giving).
[[nodiscard]] std::optional<std::vector<std::uint8_t>> ReadRegions(const HexDataAccess& data, const VecRegion& regions);

// How a paste reads the clipboard text.
enum class HexPasteMode : std::uint8_t {
    Hex,      // pairs of hex digits; other text pastes nothing
    Utf16,    // the text's UTF-16 code units, little-endian
    CodePage, // the text in the view's code page (0 as UTF-16, -1 as 1252)
};

// The bytes a paste writes; nothing when the text gives none.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> PasteBytes(HexPasteMode mode, std::u16string_view text,
                                                                  int codePage);

} // namespace HEXVIEW::INTERNAL
