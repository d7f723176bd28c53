#pragma once
// The models a loaded project may move to: the other members of its chip's series.
// Window-free.
#include <string>
#include <vector>

namespace tarvix {

class TypeDatabase;

// Family, type and third code of the last project file opened; all 0 before the first.
struct ProjectCodes {
    int family = 0;
    int type = 0;
    int third = 0;
};

// Most names the model switch offers.
inline constexpr std::size_t MaxSeriesModels = 64;

// The MCU_Model of every row, in table order, that belongs to the series named `series`
// (compared without regard to case), or that is a family 18 type 1..4 when the last project
// opened was one; at most MaxSeriesModels names.
std::vector<std::string> SeriesModelNames(const std::string& series, const ProjectCodes& lastProject,
                                          const TypeDatabase& table);

} // namespace tarvix
