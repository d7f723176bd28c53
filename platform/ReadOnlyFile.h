#pragma once

#include "platform/ui/ScopedSeam.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvix {

// A file opened for reading by its descriptor: reads go straight into the caller's memory,
// with no stream buffer between.
class ReadOnlyFile {
public:
    // Regular files only; nothing when the file is missing, a folder or cannot be opened.
    static std::optional<ReadOnlyFile> open(const std::filesystem::path& path);
    // Takes over an open descriptor of any kind (tests read sockets and pipes this way).
    static ReadOnlyFile adopt(int descriptor);

    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    // The size when the file was opened (0 for what is not a regular file).
    std::uint64_t size() const { return size_; }
    // Fills `out` unless the file ends first: the number of bytes read, 0 at the end of the
    // file; nothing on a read error.
    std::optional<std::size_t> read(std::span<std::uint8_t> out);

private:
    ReadOnlyFile(int descriptor, std::uint64_t size) : fd_(descriptor), size_(size) {}

    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// How a bounded read of a whole file ended.
enum class FileRead : std::uint8_t {
    Read,
    TooLarge,   // more than the caller takes
    Unreadable, // cannot be opened or read, or no memory for it
};

template <class Bytes>
struct FileContent {
    FileRead result = FileRead::Unreadable;
    Bytes bytes; // the whole file when Read, else empty
};

// The whole content of a file of at most `limit` bytes. Reading stops one byte past the limit,
// so a file that grows while it is read costs no more; one already larger when opened is not
// read at all and nothing is allocated for it.
FileContent<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path, std::uint64_t limit);
FileContent<std::string> readWholeText(const std::filesystem::path& path, std::uint64_t limit);

// Settings texts (ini files, the driver list) are small: a larger file counts as unreadable.
inline constexpr std::uint64_t MaxSettingsTextBytes = 16U << 20;

// The first `count` bytes of a file, or all of it when it is shorter; for formats that ignore
// what follows. Nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readFileStart(const std::filesystem::path& path, std::uint64_t count);

// Tests only: told when a file has been opened for reading and its size taken, before anything
// is read (a test grows the file there, as another program may while it is read), and of the
// bytes each read from such a file gives.
class FileReadHook : public ScopedSeam<FileReadHook> {
public:
    using Opened = std::function<void(const std::filesystem::path&)>;
    using Read = std::function<void(std::size_t bytes)>;

    explicit FileReadHook(Opened opened, Read read = {}) : opened_(std::move(opened)), read_(std::move(read)) {}
    void opened(const std::filesystem::path& path) const
    {
        if (opened_) opened_(path);
    }
    void read(std::size_t bytes) const
    {
        if (read_) read_(bytes);
    }

private:
    Opened opened_;
    Read read_;
};

} // namespace tarvix
