#include "app/DataAreaFile.h"

#include "chips/HexRecordReader.h"
#include "chips/IMessageSink.h"
#include "chips/ImageWriters.h"
#include "chips/RecordLines.h"
#include "chips/SaveFileSink.h"
#include "chips/TextLineReader.h"
#include "platform/ReadOnlyFile.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvix {

namespace {

constexpr std::string_view ErrorCaption = "错误！";
constexpr std::string_view FormatError = "文件内容格式错误！";
constexpr std::string_view SizeError = "文件大小超出范围！";
constexpr std::string_view BinSizeError = "bin文件大小超出范围！";
constexpr std::string_view ReadError = "打开文件错误！";

enum class DataFileKind { Bin, Txt, Hex, Other };

DataFileKind KindOf(const std::filesystem::path& path)
{
    const std::string text = path.string();
    const auto dot = text.rfind('.');
    if (dot == std::string::npos)
        return DataFileKind::Other;
    std::string ext = text.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    if (ext == "bin")
        return DataFileKind::Bin;
    if (ext == "txt")
        return DataFileKind::Txt;
    if (ext == "hex")
        return DataFileKind::Hex;
    return DataFileKind::Other;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A byte written as hexadecimal digits, with or without "0x"; nothing else is a byte.
std::optional<std::uint8_t> ByteToken(std::string_view token)
{
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X'))
        token.remove_prefix(2);
    if (token.empty())
        return std::nullopt;
    unsigned value = 0;
    for (const char c : token) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
        if (value > 0xFF)
            return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

std::vector<std::string_view> Tokens(std::string_view line)
{
    std::vector<std::string_view> tokens;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const auto start = line.find_first_not_of(" \t\r\n", pos);
        if (start == std::string_view::npos)
            break;
        const auto end = std::min(line.find_first_of(" \t\r\n", start), line.size());
        tokens.push_back(line.substr(start, end - start));
        pos = end;
    }
    return tokens;
}

// Lines of "label: byte byte ...": the label must hold a ':' and its value is not used.
bool ReadDump(TextLineReader& lines, std::span<std::uint8_t> data, IMessageSink& boxes)
{
    std::size_t next = 0;
    std::string_view line;
    while (lines.readLine(line)) {
        const auto tokens = Tokens(line);
        if (tokens.empty() || tokens.front().find(':') == std::string_view::npos) {
            boxes.message(FormatError, ErrorCaption, kMessageOk);
            return false;
        }
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            const auto value = ByteToken(tokens[i]);
            if (!value) {
                boxes.message(FormatError, ErrorCaption, kMessageOk);
                return false;
            }
            if (next >= data.size()) {
                boxes.message(SizeError, ErrorCaption, kMessageOk);
                return false;
            }
            data[next++] = *value;
        }
    }
    if (lines.readFailed()) {
        boxes.message(ReadError, ErrorCaption, kMessageOk);
        return false;
    }
    // A line longer than the reader's buffer is no line of a dump.
    if (lines.lineTooLong()) {
        boxes.message(FormatError, ErrorCaption, kMessageOk);
        return false;
    }
    return true;
}

bool ReadHex(TextLineReader& lines, std::span<std::uint8_t> data, IMessageSink& boxes)
{
    HexRecordReader reader(data, static_cast<std::uint32_t>(data.size()));
    // Past the last line the reader sees empty lines, so a file without an end record is refused.
    const RecordResult result = readRecordLines(lines, reader, boxes);
    if (result == RecordResult::Unreadable)
        boxes.message(ReadError, ErrorCaption, kMessageOk);
    return result == RecordResult::End;
}

} // namespace

bool ReadDataAreaFile(const std::filesystem::path& path, std::span<std::uint8_t> data, IMessageSink& boxes)
{
    const DataFileKind kind = KindOf(path);
    if (kind == DataFileKind::Other) {
        boxes.message(FormatError, ErrorCaption, kMessageOk);
        return false;
    }
    if (kind == DataFileKind::Bin) {
        const auto file = readWholeFile(path, data.size());
        if (file.result != FileRead::Read) {
            boxes.message(file.result == FileRead::TooLarge ? BinSizeError : ReadError, ErrorCaption, kMessageOk);
            return false;
        }
        std::fill(data.begin(), data.end(), 0xFF);
        std::copy(file.bytes.begin(), file.bytes.end(), data.begin());
        return true;
    }

    auto lines = TextLineReader::fromFile(path);
    if (!lines) {
        boxes.message(ReadError, ErrorCaption, kMessageOk);
        return false;
    }
    // Read into a copy: a file refused part way leaves the area as it was.
    std::vector<std::uint8_t> read(data.size(), 0xFF);
    const bool loaded = kind == DataFileKind::Txt ? ReadDump(*lines, read, boxes) : ReadHex(*lines, read, boxes);
    if (loaded)
        std::copy(read.begin(), read.end(), data.begin());
    return loaded;
}

bool WriteDataAreaFile(const std::filesystem::path& path, std::span<const std::uint8_t> data)
{
    const DataFileKind kind = KindOf(path);
    if (kind == DataFileKind::Other)
        return false;
    SaveFileSink sink(path);
    if (!sink.isOpen())
        return false;
    bool written = false;
    switch (kind) {
    case DataFileKind::Bin:
        written = sink.write({reinterpret_cast<const char*>(data.data()), data.size()});
        break;
    case DataFileKind::Txt:
        written = WriteHexDump(data, sink);
        break;
    case DataFileKind::Hex:
        written = WriteHexFile(data, sink);
        break;
    case DataFileKind::Other:
        break;
    }
    return written && sink.commit();
}

} // namespace tarvix
