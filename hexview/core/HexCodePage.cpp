#include "hexview/core/HexCodePage.h"

#include <iconv.h>

namespace HEXVIEW::INTERNAL {

std::optional<std::string> CodePageName(int codePage)
{
    if (codePage == -1)
        return "ASCII2";
    if (codePage == 0)
        return "UTF-16";
    if (codePage < 0)
        return std::nullopt;
    const std::string charset = "CP" + std::to_string(codePage);
    const iconv_t cd = iconv_open("UTF-16LE", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    iconv_close(cd);
    return "Codepage " + std::to_string(codePage);
}

} // namespace HEXVIEW::INTERNAL
