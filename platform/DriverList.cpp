#include "platform/DriverList.h"

#include "platform/Paths.h"
#include "platform/ReadOnlyFile.h"
#include "platform/Text.h"

#include <algorithm>
#include <string>

namespace tarvix {

DriverChipList parseDriverList(std::string_view text)
{
    DriverChipList list{};
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        auto line = text.substr(0, lineEnd);
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);

        list.fill(0);
        if (line.find("drv1") == std::string_view::npos)
            continue;
        // Tokens between '=' and ','; the first one is the key itself.
        bool first = true;
        std::size_t next = 0;
        for (std::size_t start = 0; start < line.size();) {
            const auto end = std::min(line.find_first_of("=,", start), line.size());
            const auto token = line.substr(start, end - start);
            start = end + 1;
            if (token.empty())
                continue;
            if (first) {
                first = false;
                continue;
            }
            if (next + 1 < list.size())
                list[next++] = leadingInt(trimmed(token));
        }
    }
    return list;
}

std::optional<DriverChipList> readDriverList()
{
    const auto text = readWholeText(Paths::locate(Paths::currentDir(), "FW\\config.txt"), MaxSettingsTextBytes);
    if (text.result != FileRead::Read)
        return std::nullopt;
    return parseDriverList(text.bytes);
}

} // namespace tarvix
