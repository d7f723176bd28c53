#pragma once

#include <array>
#include <cstdint>

namespace tarvix {

// What the last status query learnt about the programmer. Texts are the device's 8-bit
// characters, not zero-terminated when they fill their field.
struct ProgrammerInfo {
    std::uint32_t DriverChipCode = 0;   // family * 100 + type of the driver firmware (2.1, 3.0)
    std::uint32_t DriverSubCode = 0;
    std::array<char, 16> Identity{};
    std::array<char, 12> IdentitySuffix{};
    std::uint32_t HardwareVersion = 0;  // above 100: the programmer takes the chip parameter block
    std::uint32_t FirmwareVersion = 0;  // version number; a level 0 or 1 for the PRO programmer
    std::array<char, 16> VersionText{};
    std::array<char, 16> FirmwareChipText{};
    std::array<std::uint32_t, 4> ExtraStatus{};
    std::array<char, 14> FirmwareMcuName{};  // the model the programmer's firmware serves
    std::int8_t FwFamily = 0;
    std::int8_t FwType = 0;
    std::int8_t FwThird = 0;
    std::uint32_t FwRomSize = 0;
    std::uint16_t FwOptionSize = 0;
    std::uint16_t FwEepromSize = 0;
    std::uint8_t FwInsWidth = 0;
    std::array<char, 16> PackageName{};
    std::uint32_t ProgramChecksum = 0;
    std::uint32_t OptionChecksum = 0;
    std::uint32_t DataChecksum = 0;
    std::uint16_t OfflineFlags = 0;     // the job's flags word as stored in the programmer
    std::uint8_t RollingCount = 0;      // 0: rolling code off
    std::uint32_t RollingStartAddress = 0;
    std::array<std::uint32_t, 4> RollingStart{};  // one 16-bit unit each
    std::array<std::uint32_t, 4> RollingEnd{};
    std::array<std::uint32_t, 4> RollingCurrent{};
    std::int8_t RollingIncrement = 0;
    std::uint32_t SuccessCount = 0;     // chips programmed
};

} // namespace tarvix
