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
// not grow with the file. A line longer than the buffer (more bytes than it takes, its line
// break not counted) ends the lines there: the reader says so and reads no further. A line
// handed out stays valid until the next readLine.
class TextLineReader {
public:
    // The longest line of a file, far above that of a record or dump file.
    static constexpr std::size_t kBufferSize = 64 * 1024;

    // The lines of text already in memory (kept as it is, not copied), of any length.
    explicit TextLineReader(std::vector<std::uint8_t> bytes);
    // The lines of an open file, of at most bufferSize bytes each besides their line breaks.
    explicit TextLineReader(ReadOnlyFile file, std::size_t bufferSize = kBufferSize);
    // Nothing when the file cannot be opened or its first bytes cannot be read.
    static std::optional<TextLineReader> fromFile(const std::filesystem::path& path);

    // The next line; false (and an empty line) once every byte has been handed out, when the
    // file could not be read further, or at a line longer than the buffer.
    bool readLine(std::string_view& line);
    // Every byte of the text has been handed out (the physical end of the file), or reading
    // stopped at a read error or a line too long.
    bool atEnd() const { return pos_ >= filled_ && eof_; }
    // A read error cut the text short: the lines handed out are not the whole file.
    bool readFailed() const { return failed_; }
    // The text went on with a line longer than the buffer: that line and what follows it were
    // not handed out (nor read beyond the buffer).
    bool lineTooLong() const { return tooLong_; }

private:
    // Moves the bytes from keepFrom on to the front and reads more behind them; returns how far
    // the kept bytes moved down.
    std::size_t fill(std::size_t keepFrom);
    // Ends the lines: nothing more is handed out or read.
    void stop();

    std::optional<ReadOnlyFile> file_;
    std::size_t maxLine_ = SIZE_MAX;
    std::vector<std::uint8_t> buffer_;
    std::size_t pos_ = 0;
    std::size_t filled_ = 0;
    bool eof_ = true;
    bool failed_ = false;
    bool tooLong_ = false;
};

} // namespace tarvix
