#pragma once

#include "link/FirmwareImage.h"
#include "platform/DriverList.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvix {

class IMessageSink;
class IUpgradeProgram;
class ProgrammerConnection;

// A firmware file name against a pattern of the firmware choice: '*' any run of characters, '?'
// one character (a UTF-8 sequence counts as one), letters without regard to case.
bool MatchesFirmwarePattern(std::string_view name, std::string_view pattern);

// "PROGRAMER_2" programmers and the bootloader "MCUBOOTLOADER   1" take 256 KB images from
// "FW/"; every other programmer 128 KB images.
bool TakesLargeFirmware(const ProgrammerConnection& connection);

// The chosen model as the firmware choice sees it.
struct FirmwareTarget {
    std::string selectedName;   // the model as the model combo shows it
    std::string modelName;      // the chip object's model name
    std::int32_t chipCode = 0;  // family code * 100 + type code of the chip object
};

// The gang programmer's firmware from this version on serves only the model it was built for.
inline constexpr std::uint32_t kModelFirmwareVersion = 100100401;
// A gang firmware that always wants the newest image.
inline constexpr std::uint32_t kAlwaysUpdateFirmwareVersion = 0x0C88F23D;  // 210301501

// Finds and reads the firmware image that the chosen model needs on the connected programmer,
// compares versions, and hands the gang programmer's update to the upgrade program. UI thread.
// Firmware folders and file names are matched without regard to letter case.
class FirmwareSelection {
public:
    FirmwareSelection(ProgrammerConnection& connection, IMessageSink& messages, IUpgradeProgram& upgrade);

    // Gang programmer: "Firmware/<model>.hex" (gang mode 1) or "Firmware_GB/<model>.hex" (gang
    // mode 2) in the program directory, into the 128 KB image. 0: read whole; 255: missing
    // ("未能找到" + path) or damaged ("打开固件文件错误！"), so nothing is to be sent.
    std::uint8_t FindGangFirmware(const FirmwareTarget& target);
    // Gang programmer: offers a newer image and hands the model to the upgrade program; when
    // the program takes it, FirmwareUpdated() turns true.
    void CheckFirmwareVersion(const FirmwareTarget& target);
    // "FW/" (256 KB image; identity with "PROGRAMER_2" or "MCUBOOTLOADER   1") or "FW3/"
    // (128 KB image) below the working directory; the name may hold '*' and '?'. -1 when no
    // file matches or the file is damaged (nothing changed), 0 when the image was read whole.
    int LoadFirmwareImage(std::string_view name);
    // "PROGRAMER_2" programmer: 1 an image is loaded and must be sent, 2 the programmer's
    // firmware serves the model and is current, -1 no usable image ("没有找到" + model +
    // "芯片对应固件！" shown).
    int SelectDriverFirmware(const FirmwareTarget& target, const DriverChipList& drivers);
    // Command "固件升级": starts the upgrade program; true when it runs (the application then
    // closes), else the message that it is missing.
    bool OnFirmwareUpgrade();

    const FirmwareImage& Image() const { return image_; }
    // The version of the image read last from "FW/" or a gang folder, and its text for the job.
    std::uint32_t NewestFirmwareVersion() const { return newestVersion_; }
    const std::string& NewestVersionText() const { return newestVersionText_; }
    // The upgrade program took the model: the download or read must stop and be started again.
    bool FirmwareUpdated() const { return firmwareUpdated_; }
    void ResetFirmwareUpdated() { firmwareUpdated_ = false; }

private:
    FirmwareLoad LoadImage(std::string_view name);
    void TakeVersion(FirmwareBuffer buffer);
    void ShowNoFirmware(const FirmwareTarget& target);
    void ShowProgramMissing();

    ProgrammerConnection& connection_;
    IMessageSink& messages_;
    IUpgradeProgram& upgrade_;
    FirmwareImage image_;
    std::uint32_t newestVersion_ = 0;
    std::string newestVersionText_;
    bool firmwareUpdated_ = false;
};

} // namespace tarvix
