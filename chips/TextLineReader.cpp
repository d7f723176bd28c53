#include "chips/TextLineReader.h"

#include <algorithm>
#include <cstring>

namespace tarvix {

namespace {

// Room behind the longest line for its "\r\n" and one byte read ahead, so that atEnd() knows
// whether more follows.
constexpr std::size_t kBehindLine = 3;

} // namespace

TextLineReader::TextLineReader(std::vector<std::uint8_t> bytes)
    : buffer_(std::move(bytes)), filled_(buffer_.size())
{
}

TextLineReader::TextLineReader(ReadOnlyFile file, std::size_t bufferSize)
    : file_(std::move(file))
    , maxLine_(std::max<std::size_t>(bufferSize, 1))
    , buffer_(maxLine_ + kBehindLine)
    , eof_(false)
{
    fill(0);
}

std::optional<TextLineReader> TextLineReader::fromFile(const std::filesystem::path& path)
{
    auto file = ReadOnlyFile::open(path);
    if (!file) return std::nullopt;
    TextLineReader lines(std::move(*file));
    // A file whose start cannot be read is refused before its caller changes anything.
    if (lines.readFailed()) return std::nullopt;
    return lines;
}

std::size_t TextLineReader::fill(std::size_t keepFrom)
{
    const std::size_t kept = filled_ - keepFrom;
    if (keepFrom != 0) std::memmove(buffer_.data(), buffer_.data() + keepFrom, kept);
    pos_ -= keepFrom;
    filled_ = kept;
    // The kept bytes are never more than a line and its "\n": there is room behind them.
    const std::size_t wanted = buffer_.size() - filled_;
    const auto got = file_->read(std::span(buffer_).subspan(filled_, wanted));
    if (!got) {
        failed_ = true;
        eof_ = true;
        return keepFrom;
    }
    filled_ += *got;
    eof_ = *got < wanted;
    if (eof_) file_.reset();
    return keepFrom;
}

void TextLineReader::stop()
{
    pos_ = filled_;
    eof_ = true;
    file_.reset();
}

bool TextLineReader::readLine(std::string_view& line)
{
    line = {};
    if (atEnd()) return false;
    const auto* newline = static_cast<const std::uint8_t*>(nullptr);
    std::size_t scanned = 0; // bytes of this line already searched for its end
    for (;;) {
        newline = static_cast<const std::uint8_t*>(
            std::memchr(buffer_.data() + pos_ + scanned, '\n', filled_ - pos_ - scanned));
        // Without its end in sight past the longest line and a CR, the line is too long: read
        // no more.
        const std::size_t unfinished = filled_ - pos_;
        if (newline != nullptr || eof_ || (unfinished > maxLine_ && unfinished - maxLine_ > 1)) break;
        scanned = filled_ - pos_;
        fill(pos_);
        // Half a line in front of a read error is no line.
        if (failed_) {
            pos_ = filled_;
            return false;
        }
    }

    std::size_t start = pos_;
    std::size_t end = newline != nullptr ? static_cast<std::size_t>(newline - buffer_.data()) : filled_;
    // The line's own bytes count, not the CR of its line break.
    const bool crEnd = end > start && buffer_[end - 1] == '\r';
    if (end - start - (crEnd ? 1 : 0) > maxLine_) {
        tooLong_ = true;
        stop();
        return false;
    }
    pos_ = newline != nullptr ? end + 1 : filled_;
    // The line took the last buffered byte: read on now, so atEnd() knows whether more follows.
    if (pos_ == filled_ && !eof_) {
        const std::size_t moved = fill(start);
        start -= moved;
        end -= moved;
    }
    // Windows files end their lines in CR LF.
    line = std::string_view(reinterpret_cast<const char*>(buffer_.data()) + start, end - start - (crEnd ? 1 : 0));
    return true;
}

} // namespace tarvix
