#include "platform/ReadOnlyFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvix {

std::optional<ReadOnlyFile> ReadOnlyFile::open(const std::filesystem::path& path)
{
    // Opened without blocking: opening a named pipe with no writer would otherwise wait for ever
    // before the type could be checked.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0
        || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    ReadOnlyFile file(fd, static_cast<std::uint64_t>(info.st_size));
    if (const FileReadHook* hook = FileReadHook::current()) hook->opened(path);
    return file;
}

ReadOnlyFile ReadOnlyFile::adopt(int descriptor)
{
    struct stat info {};
    const bool regular = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    return ReadOnlyFile(descriptor, regular ? static_cast<std::uint64_t>(info.st_size) : 0);
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_)
{
}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
    }
    return *this;
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::size_t> ReadOnlyFile::read(std::span<std::uint8_t> out)
{
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::read(fd_, out.data() + done, out.size() - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
        if (const FileReadHook* hook = FileReadHook::current()) hook->read(static_cast<std::size_t>(got));
    }
    return done;
}

namespace {

// At most `count` bytes from the start of the file: as many as it had when opened and one more,
// to see whether it grew, then twice as many while it goes on, never more than `count`.
template <class Bytes>
std::optional<Bytes> readUpTo(ReadOnlyFile& file, std::uint64_t count)
{
    try {
        Bytes bytes(static_cast<std::size_t>(file.size() < count ? file.size() + 1 : count), {});
        std::size_t filled = 0;
        while (filled < bytes.size()) {
            const auto span = std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()).subspan(filled);
            const auto got = file.read(span);
            if (!got) return std::nullopt;
            filled += *got;
            if (*got < span.size() || bytes.size() == count) break;
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(2 * std::uint64_t{bytes.size()}, count)));
        }
        bytes.resize(filled);
        return bytes;
    } catch (const std::bad_alloc&) {
        // No memory for it is a file that cannot be read, not the end of the program.
        return std::nullopt;
    } catch (const std::length_error&) {
        return std::nullopt;
    }
}

template <class Bytes>
FileContent<Bytes> readWhole(const std::filesystem::path& path, std::uint64_t limit)
{
    auto file = ReadOnlyFile::open(path);
    if (!file) return {};
    if (file->size() > limit) return {FileRead::TooLarge, {}};
    // One byte past the limit tells a file that grew beyond it (files under /proc report no size).
    auto bytes = readUpTo<Bytes>(*file, limit < UINT64_MAX ? limit + 1 : limit);
    if (!bytes) return {};
    if (bytes->size() > limit) return {FileRead::TooLarge, {}};
    return {FileRead::Read, std::move(*bytes)};
}

} // namespace

FileContent<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path, std::uint64_t limit)
{
    return readWhole<std::vector<std::uint8_t>>(path, limit);
}

FileContent<std::string> readWholeText(const std::filesystem::path& path, std::uint64_t limit)
{
    return readWhole<std::string>(path, limit);
}

std::optional<std::vector<std::uint8_t>> readFileStart(const std::filesystem::path& path, std::uint64_t count)
{
    auto file = ReadOnlyFile::open(path);
    if (!file) return std::nullopt;
    return readUpTo<std::vector<std::uint8_t>>(*file, count);
}

} // namespace tarvix
