#pragma once

#include <cstdint>
#include <string_view>

namespace HEXVIEW::INTERNAL {

// Date styles of the view: 0 month-day-year, 1 day-month-year, 2 year-month-day.
constexpr std::uint32_t kDateStyleFromLocale = 0xFFFFFFFF;

// The date style of a short-date pattern such as "dd/MM/yyyy", by the order of d, M and y;
// month-day-year when the pattern does not tell.
[[nodiscard]] std::uint32_t DateStyleFromPattern(std::u16string_view pattern);

} // namespace HEXVIEW::INTERNAL
