#pragma once
// What the offline settings, package and operation-area dialogs read and write. The main
// dialog owns every record named here and hands the dialogs references, so each dialog also
// runs on its own in a test.
#include "chips/JobSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tarvix {

class BaseChip;
class TypeDatabase;

// What the offline settings dialogs remember between openings; the programmer link reads
// none of it.
struct OfflineDialogMemory {
    int selectedModeIndex = -1;
    int selectedChannelIndex = -1;
    int selectedVoltageIndex = -1;
    int selectedSpeedIndex = -1;
    int areaStepBits = 0;            // the step boxes when "操作区域设置" was last pressed
    bool areaDialogFirstOpen = true; // the operation-area dialog has not been opened yet
};

// Where the package list of the selected type comes from.
struct PackageSource {
    const TypeDatabase& types;
    int row = -1;          // the selected row of the type table
    std::string mcuName;   // the model name the user chose; gang lists are found by it
    std::string identity;  // the programmer's identity from the last status query

    bool identityHas(std::string_view part) const { return identity.find(part) != std::string::npos; }
    // A gang programmer's table holds only its own types; their packages are found by name.
    bool gangList() const { return identityHas("VIVA-4"); }
};

// Everything the offline settings dialog reads and writes.
struct WriterConfigContext {
    PackageSource source;
    int gangMode = 0;                 // 0 one-to-one, 1 gang with product id 1, 2 gang with product id 4
    // Its steps word is read and set; shared so that a model change while the dialog is open
    // cannot pull the chip from under it.
    std::shared_ptr<BaseChip> chip;
    std::uint16_t& programmerFlags;   // the offline flags word the programmer reported
    const RollingCodeConfig& rollingCode;
    WriterSettings& writer;
    OfflineJobChoice& job;
    OfflineDialogMemory& memory;
};

} // namespace tarvix
