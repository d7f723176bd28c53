#include "platform/Profile.h"

#include "platform/ReadOnlyFile.h"
#include "platform/Text.h"

#include <QString>


namespace tarvix::Profile {

std::string decodeText(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return std::string(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) {
        std::u16string units;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i])
                                                  | static_cast<unsigned char>(bytes[i + 1]) << 8));
        return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())).toStdString();
    }
    return std::string(bytes);
}

int getIntFromText(std::string_view text, std::string_view section, std::string_view key, int defaultValue)
{
    enum class Where { Before, Inside, After } where = Where::Before;
    while (!text.empty() && where != Where::After) {
        const auto lineEnd = text.find('\n');
        const auto line = trimmed(text.substr(0, lineEnd));
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            if (where == Where::Inside) {
                where = Where::After;
                continue;
            }
            const auto close = line.find(']');
            const auto name = trimmed(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            if (equalsIgnoringCase(name, section))
                where = Where::Inside;
            continue;
        }
        if (where != Where::Inside)
            continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos || !equalsIgnoringCase(trimmed(line.substr(0, equals)), key))
            continue;
        return leadingInt(trimmed(line.substr(equals + 1)));
    }
    return defaultValue;
}

int getInt(const std::filesystem::path& file, std::string_view section, std::string_view key, int defaultValue)
{
    const auto text = readWholeText(file, MaxSettingsTextBytes);
    if (text.result != FileRead::Read)
        return defaultValue;
    return getIntFromText(decodeText(text.bytes), section, key, defaultValue);
}

} // namespace tarvix::Profile
