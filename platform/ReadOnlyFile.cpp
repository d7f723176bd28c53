#include "platform/ReadOnlyFile.h"

#include <cerrno>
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
    return ReadOnlyFile(fd, static_cast<std::uint64_t>(info.st_size));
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
    }
    return done;
}

namespace {

template <class Bytes>
std::optional<Bytes> readWhole(const std::filesystem::path& path)
{
    auto file = ReadOnlyFile::open(path);
    if (!file) return std::nullopt;
    // One read of the size the file has; one byte more tells whether it grew meanwhile (files
    // under /proc report no size at all), and then the rest is read the same way.
    Bytes bytes(static_cast<std::size_t>(file->size()) + 1, {});
    std::size_t filled = 0;
    for (;;) {
        const auto span = std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()).subspan(filled);
        const auto got = file->read(span);
        if (!got) return std::nullopt;
        filled += *got;
        if (*got < span.size()) break;
        bytes.resize(bytes.size() * 2);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path)
{
    return readWhole<std::vector<std::uint8_t>>(path);
}

std::optional<std::string> readWholeText(const std::filesystem::path& path)
{
    return readWhole<std::string>(path);
}

} // namespace tarvix
