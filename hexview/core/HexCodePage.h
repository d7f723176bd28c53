#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace HEXVIEW::INTERNAL {

// The code page the program takes as the system's ANSI code page (0): GBK, as on the Chinese
// systems the program's users work on.
inline constexpr int kSystemAnsiCodePage = 936;

// The iconv name of a Windows code-page number (0 = the system ANSI code page), when iconv can
// convert it both ways: from the table of known pages, else "CP<n>", else for 20001..21999 the
// EBCDIC name "IBM<n - 20000>".
[[nodiscard]] std::optional<std::string> IconvName(int codePage);

// A code page as the encoding dialog lists it.
struct CodePageInfo {
    int codePage{};        // -1 ASCII, 0 UTF-16, else a Windows code page
    std::string name;
    std::uint32_t maxChars{}; // the most bytes one character takes
    bool operator==(const CodePageInfo&) const = default;
};

// The Windows code pages iconv can convert, with their names, in the table's order.
[[nodiscard]] std::vector<CodePageInfo> InstalledCodePages();

// Where the ASCII row of the encoding list links to.
inline constexpr std::string_view kAsciiInfoAddress = "https://en.wikipedia.org/wiki/ASCII";

// The encoding list: ASCII (-1, its name holding a link), the view's UTF-16 (0), then the
// installed code pages.
[[nodiscard]] std::vector<CodePageInfo> EncodingListRows();
// Sorts the rows after the first by a column: 0 the code page, 1 the name, 2 the bytes per
// character; rows that compare equal keep their order.
void SortEncodingRows(std::vector<CodePageInfo>& rows, int column, bool ascending);

// The name the view keeps for a code page: -1 "ASCII2", 0 "UTF-16", a code page iconv can
// convert "Codepage <n>"; nothing for one it cannot.
[[nodiscard]] std::optional<std::string> CodePageName(int codePage);

// Text in a code page to UTF-16 (0 = the system ANSI code page). Bytes that are no character of
// the page become U+FFFD. A code page without a name gives empty text.
[[nodiscard]] std::u16string NarrowToWide(std::string_view text, int codePage);
// UTF-16 to text in a code page (0 = the system ANSI code page). Characters the page cannot hold,
// and unpaired surrogates, become '?'. A code page without a name gives empty text.
[[nodiscard]] std::string WideToNarrow(std::u16string_view text, int codePage);

} // namespace HEXVIEW::INTERNAL
