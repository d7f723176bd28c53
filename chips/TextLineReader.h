#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ReadOnlyFile.h"

namespace tarvix {

// Hands out the lines of an 8-bit text one at a time, without "\n" or "\r\n". Past the end it
// hands out empty lines (and says so), which is how the record readers see a file that stops
// without its end record.
//
// A file is read through a buffer of fixed size, refilled as lines are taken, so memory does
// not grow with the file (only a line longer than the buffer widens it). A line handed out
// stays valid until the next readLine.
class TextLineReader {
public:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    // The lines of text already in memory (kept as it is, not copied).
    explicit TextLineReader(std::vector<std::uint8_t> bytes);
    // The lines of an open file, read bufferSize bytes at a time.
    explicit TextLineReader(ReadOnlyFile file, std::size_t bufferSize = kBufferSize);
    // Nothing when the file cannot be opened or its first bytes cannot be read.
    static std::optional<TextLineReader> fromFile(const std::filesystem::path& path);

    // The next line; false (and an empty line) once every byte has been handed out, or when
    // the file could not be read further.
    bool readLine(std::string_view& line);
    // Every byte of the text has been handed out (the physical end of the file), or reading
    // failed.
    bool atEnd() const { return pos_ >= filled_ && eof_; }
    // A read error cut the text short: the lines handed out are not the whole file.
    bool readFailed() const { return failed_; }

private:
    // Moves the bytes from keepFrom on to the front, widens a full buffer and reads more
    // behind them; returns how far the kept bytes moved down.
    std::size_t fill(std::size_t keepFrom);

    std::optional<ReadOnlyFile> file_;
    std::vector<std::uint8_t> buffer_;
    std::size_t pos_ = 0;
    std::size_t filled_ = 0;
    bool eof_ = true;
    bool failed_ = false;
};

} // namespace tarvix
