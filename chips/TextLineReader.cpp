#include "chips/TextLineReader.h"

#include "chips/FileBytes.h"

namespace tarvix {

TextLineReader::TextLineReader(std::vector<std::uint8_t> bytes) : text_(bytes.begin(), bytes.end())
{
}

std::optional<TextLineReader> TextLineReader::fromFile(const std::filesystem::path& path)
{
    auto bytes = readAllBytes(path);
    if (!bytes) return std::nullopt;
    return TextLineReader(std::move(*bytes));
}

bool TextLineReader::readLine(std::string_view& line)
{
    if (atEnd()) {
        line = {};
        return false;
    }
    const std::size_t newline = text_.find('\n', pos_);
    const std::size_t end = newline == std::string::npos ? text_.size() : newline;
    line = std::string_view(text_).substr(pos_, end - pos_);
    pos_ = newline == std::string::npos ? text_.size() : newline + 1;
    // Windows files end their lines in CR LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

} // namespace tarvix
