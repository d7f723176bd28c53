#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace HEXVIEW::INTERNAL {

// The code page the program takes as the system's ANSI code page (0): GBK, as on the Chinese
// systems the program's users work on.
inline constexpr int kSystemAnsiCodePage = 936;

// The iconv name of a Windows code-page number (0 = the system ANSI code page), when iconv can
// convert it both ways: from the table of known pages, else "CP<n>", else for 20001..21999 the
// EBCDIC name "IBM<n - 20000>".
[[nodiscard]] std::optional<std::string> IconvName(int codePage);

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
