#include "hexview/core/HexJson.h"

#include <fstream>

namespace HEXVIEW::INTERNAL {

std::optional<std::string> ReadFileText(const std::string& path, std::uint64_t maxBytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string text;
    char chunk[65536];
    // Read in pieces rather than by the size the file claims: a device or a growing file has none.
    while (file) {
        file.read(chunk, sizeof chunk);
        const auto got = static_cast<std::uint64_t>(file.gcount());
        if (got > maxBytes - text.size())
            return std::nullopt;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    if (file.bad())
        return std::nullopt;
    return text;
}

bool ParseJsonObject(std::string_view text, rapidjson::Document& doc)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    return !doc.HasParseError() && doc.IsObject();
}

} // namespace HEXVIEW::INTERNAL
