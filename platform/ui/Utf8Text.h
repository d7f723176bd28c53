#pragma once
// Template texts are UTF-8 string views; widgets take QString.
#include <QString>

#include <string_view>

namespace tarvix {

inline QString fromUtf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace tarvix
