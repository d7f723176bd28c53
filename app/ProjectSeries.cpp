#include "app/ProjectSeries.h"

#include "chips/TypeDatabase.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string_view>

namespace tarvix {

namespace {

struct SeriesRow {
    std::string_view series;
    int family;
    std::span<const int> types;
};

constexpr int U83Types[] = {2, 5};
constexpr int E53Types[] = {1, 3, 4, 6};
constexpr int Sn2711Types[] = {2, 7, 9};
constexpr int Sn2722Types[] = {4, 6};
constexpr int Zk402Types[] = {4, 11, 14};

constexpr SeriesRow SeriesTable[] = {
    {"U83-Series", 11, U83Types},
    {"E53-Series", 11, E53Types},
    {"2711-Series", 10, Sn2711Types},
    {"2722-Series", 10, Sn2722Types},
    {"ZK402-Series", 12, Zk402Types},
};

// Family 18 types 1..4 may be swapped among each other after opening one of their projects.
constexpr int SwappableFamily = 18;
constexpr int SwappableTypeFirst = 1;
constexpr int SwappableTypeLast = 4;

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool isSwappable(int family, int type)
{
    return family == SwappableFamily && type >= SwappableTypeFirst && type <= SwappableTypeLast;
}

} // namespace

std::vector<std::string> SeriesModelNames(const std::string& series, const ProjectCodes& lastProject,
                                          const TypeDatabase& table)
{
    const auto row
        = std::ranges::find_if(SeriesTable, [&](const SeriesRow& r) { return sameIgnoringCase(r.series, series); });
    const SeriesRow* seriesRow = row == std::end(SeriesTable) ? nullptr : &*row;
    const bool swappable = isSwappable(lastProject.family, lastProject.type);

    std::vector<std::string> names;
    for (const TypeRow& type : table.rows()) {
        if (names.size() == MaxSeriesModels)
            break;
        const int family = type.number(TypeColumn::Class);
        const int code = type.number(TypeColumn::SubClass);
        const bool inSeries = seriesRow && family == seriesRow->family
            && std::ranges::find(seriesRow->types, code) != seriesRow->types.end();
        if (inSeries || (swappable && isSwappable(family, code)))
            names.push_back(type.text(TypeColumn::Model));
    }
    return names;
}

} // namespace tarvix
