#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tarvix {

// The whole content of a file; nothing when it cannot be opened or read completely.
std::optional<std::vector<std::uint8_t>> readAllBytes(const std::filesystem::path& path);

} // namespace tarvix
