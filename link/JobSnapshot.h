#pragma once

#include "chips/JobSettings.h"

#include <cstdint>
#include <string>

namespace tarvix {

// What a download sends besides the chip, copied on the UI thread when the job starts so the
// worker never reads settings the user may be changing.
struct JobSnapshot {
    WriterSettings writer;          // package, pins, offline flags, gang options, area bytes
    RollingCodeConfig rollingCode;
    std::uint16_t imageNumber = 0;  // the stored image chosen in the offline settings
    std::string openedFilePath;     // UTF-8 path of the program file opened last
    std::uint8_t gangMode = 0;      // 0 one-to-one, 1 gang with product 1, 2 gang with product 4
};

} // namespace tarvix
