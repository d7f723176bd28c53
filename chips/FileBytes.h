#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tarvix {

// The whole content of a file, however long; nothing when it cannot be opened or read
// completely, or when there is no memory for it. Readers that know how much they take read
// with that limit instead (readWholeFile).
std::optional<std::vector<std::uint8_t>> readAllBytes(const std::filesystem::path& path);

} // namespace tarvix
