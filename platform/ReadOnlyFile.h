#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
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

// The whole content of a file, read in one go at its known size; nothing when it cannot be
// opened or read completely.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path);
std::optional<std::string> readWholeText(const std::filesystem::path& path);

} // namespace tarvix
