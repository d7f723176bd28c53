#include "hexview/core/HexDateStyle.h"

namespace HEXVIEW::INTERNAL {

std::uint32_t DateStyleFromPattern(std::u16string_view pattern)
{
    const auto d = pattern.find(u'd');
    const auto m = pattern.find(u'M');
    const auto y = pattern.find(u'y');
    if (d == std::u16string_view::npos || m == std::u16string_view::npos || y == std::u16string_view::npos)
        return 0;
    if (y < m && y < d)
        return 2;
    return d < m ? 1 : 0;
}

} // namespace HEXVIEW::INTERNAL
