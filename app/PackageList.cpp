#include "app/PackageList.h"

#include "chips/TypeDatabase.h"

#include <algorithm>
#include <cctype>

namespace tarvix {

PackageList ReadPackageList(const TypeDatabase& types, int row, std::string_view chipName, bool gang)
{
    PackageList list;
    pugi::xml_node record;
    if (gang)
        record = types.recordByChipName(chipName);
    else if (row >= 0)
        record = types.record(static_cast<std::size_t>(row));

    int lineCount = 0;
    for (pugi::xml_node footprint : record.children("Footprint")) {
        if (list.size() == MaxPackages)
            break;
        const pugi::xml_attribute nameAttribute = footprint.first_attribute();
        if (!nameAttribute)
            continue;
        Package package;
        package.name = nameAttribute.value();
        if (gang && package.name.find("ISP") == std::string::npos)
            continue;
        package.pinList = elementText(footprint);
        for (auto line = nameAttribute.next_attribute(); line && lineCount < MaxPackageLines;
             line = line.next_attribute(), ++lineCount)
            package.lines.emplace_back(line.value());
        list.push_back(std::move(package));
    }
    return list;
}

std::string PackageDescription(const Package& package)
{
    std::string text;
    for (const std::string& line : package.lines)
        text += line + "\r\n";
    std::string prefix = package.name.substr(0, 4);
    std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (prefix == "MSOP")
        text += MsopNote;
    return text;
}

void StorePackageTables(const PackageList& list, OfflineJobChoice& job)
{
    job.packageNames.clear();
    job.packagePinLists = {};
    for (std::size_t i = 0; i < list.size(); ++i) {
        job.packageNames.push_back(list[i].name);
        job.packagePinLists[i] = list[i].pinList;
    }
}

} // namespace tarvix
