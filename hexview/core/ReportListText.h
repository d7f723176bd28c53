#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text-only pieces of the report list: links inside cell texts and the sort comparisons.
namespace HEXVIEW::REPORTLIST {

// How a column's cells compare when the list sorts by it.
enum class SortMode : std::uint8_t {
    Text = 0,    // ordinal, UTF-16 code unit by code unit, case-sensitive
    Numeric = 1, // as signed 64-bit numbers ("0x" hex accepted); unreadable text counts as 0
};

// One piece of a cell's text: plain, or a link with its target and an optional title.
struct TextPiece {
    std::u16string text;
    std::u16string target;
    std::u16string title;
    bool isLink{false};
    bool hasTitle{false};
    bool operator==(const TextPiece&) const = default;
};

// Cuts a cell text into plain and link pieces. A link is written
//   <link="target" title="tip">text</link>
// (the title part is optional). A link missing any of its markers ends the parsing: the rest of
// the text, markers included, is one plain piece. Empty plain pieces are left out.
[[nodiscard]] std::vector<TextPiece> SplitLinks(std::u16string_view text);

// Reads a number as the numeric sort does: optional blanks, an optional sign, then "0x" and hex
// digits or decimal digits, up to the first other character. Text without digits reads 0;
// values past 64 bits wrap.
[[nodiscard]] std::int64_t ReadSortNumber(std::u16string_view text);

// -1, 0 or 1 as a sorts before, with or after b in the mode.
[[nodiscard]] int CompareCells(std::u16string_view a, std::u16string_view b, SortMode mode);

} // namespace HEXVIEW::REPORTLIST
