#include "platform/Paths.h"

#include "platform/Text.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <mutex>
#include <system_error>
#include <vector>

namespace tarvix::Paths {

namespace {
std::mutex overrideLock;
std::optional<std::filesystem::path> currentOverride;
std::optional<std::filesystem::path> programOverride;

std::filesystem::path ownProgramDir()
{
    if (QCoreApplication::instance() != nullptr)
        return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}
} // namespace

std::filesystem::path currentDir()
{
    {
        std::lock_guard lock(overrideLock);
        if (currentOverride)
            return *currentOverride;
    }
    std::error_code error;
    auto dir = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : dir;
}

std::filesystem::path programDir()
{
    {
        std::lock_guard lock(overrideLock);
        if (programOverride)
            return *programOverride;
    }
    return ownProgramDir();
}

void setCurrentDir(std::optional<std::filesystem::path> dir)
{
    std::lock_guard lock(overrideLock);
    currentOverride = std::move(dir);
}

void setProgramDir(std::optional<std::filesystem::path> dir)
{
    std::lock_guard lock(overrideLock);
    programOverride = std::move(dir);
}

bool isPlainName(std::string_view name)
{
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos
        && name.find("..") == std::string_view::npos;
}

std::optional<std::filesystem::path> findInFolder(const std::filesystem::path& folder, std::string_view name)
{
    if (!isPlainName(name))
        return std::nullopt;
    std::error_code error;
    const auto exact = folder / std::filesystem::path(std::string(name));
    if (std::filesystem::exists(exact, error))
        return exact;

    std::vector<std::filesystem::path> matches;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const auto entryName = it->path().filename().string();
        if (equalsIgnoringCase(entryName, name))
            matches.push_back(it->path());
    }
    if (matches.empty())
        return std::nullopt;
    return *std::min_element(matches.begin(), matches.end());
}

std::filesystem::path locate(const std::filesystem::path& base, std::string_view programPath)
{
    std::filesystem::path result = base;
    std::size_t start = 0;
    while (start <= programPath.size()) {
        std::size_t end = programPath.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = programPath.size();
        const auto part = programPath.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        if (!isPlainName(part))
            return {};
        auto found = findInFolder(result, part);
        result = found ? *found : result / std::filesystem::path(std::string(part));
    }
    return result;
}

std::filesystem::path fromQString(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace tarvix::Paths
