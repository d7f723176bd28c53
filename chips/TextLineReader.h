#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvix {

// Hands out the lines of an 8-bit text one at a time, without "\n" or "\r\n". Past the end it
// hands out empty lines (and says so), which is how the record readers see a file that stops
// without its end record.
class TextLineReader {
public:
    explicit TextLineReader(std::vector<std::uint8_t> bytes);
    // Nothing when the file cannot be read.
    static std::optional<TextLineReader> fromFile(const std::filesystem::path& path);

    // The next line; false (and an empty line) once every byte has been handed out.
    bool readLine(std::string_view& line);
    // Every byte of the text has been handed out (the physical end of the file).
    bool atEnd() const { return pos_ >= text_.size(); }

private:
    std::string text_;
    std::size_t pos_ = 0;
};

} // namespace tarvix
