#pragma once
// The whole content of a file, however long, for tests that look at what was written; nothing
// when it cannot be opened or read completely. The program's own readers read with a limit.
#include "platform/ReadOnlyFile.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

namespace tarvix {

inline std::optional<std::vector<std::uint8_t>> readAllBytes(const std::filesystem::path& path)
{
    auto file = readWholeFile(path, std::numeric_limits<std::uint64_t>::max());
    if (file.result != FileRead::Read) return std::nullopt;
    return std::move(file.bytes);
}

} // namespace tarvix
