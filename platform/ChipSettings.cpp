#include "platform/ChipSettings.h"

#include "platform/Paths.h"
#include "platform/Profile.h"

#include <string>

namespace tarvix {

ChipSettings readChipSettings(std::string_view chipName)
{
    if (!Paths::isPlainName(chipName))
        return {};
    const auto file = Paths::findInFolder(Paths::locate(Paths::programDir(), "cfg"), std::string(chipName) + ".ini");
    if (!file)
        return {};
    return {Profile::getInt(*file, "DEFAULT", "IsInfo", 0), Profile::getInt(*file, "DEFAULT", "IsGang4", 0)};
}

} // namespace tarvix
