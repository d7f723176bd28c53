#pragma once

#include "hexview/core/HexTypes.h"

#include <QColor>

namespace HEXVIEW {

// Palette values are 0x00BBGGRR.
[[nodiscard]] inline QColor ToQColor(COLORREF c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

[[nodiscard]] inline COLORREF ToColorRef(const QColor& c)
{
    return RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue()));
}

} // namespace HEXVIEW
