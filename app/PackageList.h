#pragma once
// The packages ("Footprint" elements) of the selected type, as the offline settings and the
// package dialog list them. Window-free.
#include "chips/JobSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvix {

class TypeDatabase;

// The description lines of all packages of a type together are at most this many.
inline constexpr int MaxPackageLines = 64;

// The note shown under every MSOP package.
inline constexpr std::string_view MsopNote = "\r\n注意：使用机台烧录时，需靠近芯片电源地之间加104电容！";

struct Package {
    std::string name;                // the element's first attribute
    std::string pinList;             // the element's text: pin numbers separated by ","
    std::vector<std::string> lines;  // the further attributes, in order
};

using PackageList = std::vector<Package>;

// Plain list: the footprints of the type element of row `row` (element children counted, as
// the type table counts them). Gang list: the footprints whose name contains "ISP" of the
// first type element whose "MCU_ChipName" is `chipName`. A type that is not there, or has no
// footprints, gives an empty list. Footprints without a name are skipped; at most MaxPackages
// packages and MaxPackageLines lines are taken, the rest is ignored.
PackageList ReadPackageList(const TypeDatabase& types, int row, std::string_view chipName, bool gang);

// The description lines, each followed by "\r\n", and the MSOP note when the name begins
// with "MSOP" in any letter case.
std::string PackageDescription(const Package& package);

// Rebuilds the shared package names and pin lists from list.
void StorePackageTables(const PackageList& list, OfflineJobChoice& job);

} // namespace tarvix
