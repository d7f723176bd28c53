#pragma once

#include <optional>
#include <string>

namespace HEXVIEW::INTERNAL {

// The name the view keeps for a code page: -1 "ASCII2", 0 "UTF-16", a code page the system
// can convert "Codepage <n>"; nothing for one it cannot.
[[nodiscard]] std::optional<std::string> CodePageName(int codePage);

} // namespace HEXVIEW::INTERNAL
