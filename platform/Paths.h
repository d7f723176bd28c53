#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

class QString;

namespace tarvix::Paths {

// The working directory (type database, "FW/", "Manual/") and the program's own directory
// ("cfg/", firmware images). Both can be pinned, e.g. by tests; nullopt returns to the
// process's own.
std::filesystem::path currentDir();
std::filesystem::path programDir();
void setCurrentDir(std::optional<std::filesystem::path> dir);
void setProgramDir(std::optional<std::filesystem::path> dir);

// A single file or folder name that stays inside its folder: not empty, no '/', '\\',
// ".." or NUL.
bool isPlainName(std::string_view name);

// The entry `name` of `folder`: the exact name when it exists, else the first entry (in
// name order) that matches it without regard to case. nullopt when there is none or the
// name is not plain.
std::optional<std::filesystem::path> findInFolder(const std::filesystem::path& folder, std::string_view name);

// A relative path as the program writes it ("FW\\config.txt", "\\MCU_TYPEDATA.xml"),
// resolved below `base` part by part with findInFolder. Parts that are not found are
// kept as written, so opening the result fails normally; a part that is not a plain name
// gives an empty path.
std::filesystem::path locate(const std::filesystem::path& base, std::string_view programPath);

// A path the user chose in a file dialog, named as the file system names it.
std::filesystem::path fromQString(const QString& path);

} // namespace tarvix::Paths
