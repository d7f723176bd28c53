#include "chips/FileBytes.h"

#include "platform/ReadOnlyFile.h"

namespace tarvix {

std::optional<std::vector<std::uint8_t>> readAllBytes(const std::filesystem::path& path)
{
    return readWholeFile(path);
}

} // namespace tarvix
