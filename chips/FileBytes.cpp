#include "chips/FileBytes.h"

#include "platform/ReadOnlyFile.h"

#include <limits>

namespace tarvix {

std::optional<std::vector<std::uint8_t>> readAllBytes(const std::filesystem::path& path)
{
    auto file = readWholeFile(path, std::numeric_limits<std::uint64_t>::max());
    if (file.result != FileRead::Read) return std::nullopt;
    return std::move(file.bytes);
}

} // namespace tarvix
