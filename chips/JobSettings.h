#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvix {

// Bits of the offline flags word; bits 1..7 are the steps bits of a chip's steps word.
inline constexpr std::uint16_t STEP_CHECK_ID = 0x02;
inline constexpr std::uint16_t STEP_ERASE = 0x04;
inline constexpr std::uint16_t STEP_BLANK_CHECK = 0x08;
inline constexpr std::uint16_t STEP_PROGRAM = 0x10;
inline constexpr std::uint16_t STEP_VERIFY = 0x20;
inline constexpr std::uint16_t STEP_ROLLING_CODE = 0x40;
inline constexpr std::uint16_t STEP_LOCK = 0x80;
inline constexpr std::uint16_t FLAG_BEEPER = 0x800;
inline constexpr std::uint16_t FLAG_PAGE_ERASE = 0x1000;

// The flags word every new chip starts with.
inline constexpr std::uint16_t NewChipWriterFlags = 0x700;

// Gang programmer mode codes.
inline constexpr std::int32_t WriterModeAutomatic = 0x55;
inline constexpr std::int32_t WriterModeManual = 0xAA;
inline constexpr std::int32_t WriterModeMachine = 0xBB;

// The offline programming settings of the job; all zero or empty at start-up. Texts are UTF-8.
struct WriterSettings {
    std::string packageName;
    // The package's pin numbers, decimal, separated by ",".
    std::string pinList;
    std::uint16_t writerFlags = 0;
    std::int32_t modeCode = 0;
    std::int32_t channelCount = 0;
    std::uint8_t voltage = 0;  // 0 = 5 V, 1 = 3.3 V
    std::uint8_t speed = 0;    // 0 = normal, 1 = low
    std::uint8_t stations = 0; // SITE1 0x08, SITE2 0x04, SITE3 0x02, SITE4 0x01
    // Areas each step works on, in the order erase, blank check, program, verify:
    // 0x01 program area, 0x04 data area.
    std::array<std::uint8_t, 4> areaBytes{};
};

// The rolling code written into every programmed chip; an address count of 0 switches it off.
struct RollingCodeConfig {
    std::uint8_t addressCount = 0;
    std::uint32_t startAddress = 0;
    // Start and end values cut into one unit per address, least significant unit first.
    std::array<std::uint32_t, 4> startUnits{};
    std::array<std::uint32_t, 4> endUnits{};
    std::int8_t increment = 0;
};

// A type has at most this many packages.
inline constexpr int MaxPackages = 16;

// The package choice and the image slot of the job, kept beside WriterSettings. The package
// tables are rebuilt from the type database whenever the offline settings or the package
// dialog opens. Texts are UTF-8.
struct OfflineJobChoice {
    std::int32_t imageNumber = 0;          // stored image slot 0..15; a model selection sets 0
    std::int32_t selectedPackageIndex = -1; // position in packageNames; -1 = none
    std::vector<std::string> packageNames;  // the selected type's packages in list order
    std::array<std::string, MaxPackages> packagePinLists; // entry i: pin list of package i
};

} // namespace tarvix
