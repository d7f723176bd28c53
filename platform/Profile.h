#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvix::Profile {

// Integer `key` of `section` in an ini file. Sections and keys match without regard to
// case and the first match wins; the value is its leading decimal integer (no digits: 0).
// A missing file, section or key gives `defaultValue`.
int getInt(const std::filesystem::path& file, std::string_view section, std::string_view key, int defaultValue);

// The same look-up over the file's text, already decoded to UTF-8.
int getIntFromText(std::string_view text, std::string_view section, std::string_view key, int defaultValue);

// File bytes as UTF-8: a UTF-8 BOM is dropped and UTF-16LE with BOM is converted; other
// bytes are taken as they are.
std::string decodeText(std::string_view bytes);

} // namespace tarvix::Profile
