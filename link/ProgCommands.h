#pragma once

#include "platform/hid/HidReport.h"

#include <cstddef>
#include <cstdint>

namespace tarvix {

// Command classes; a reply carries its class minus 0x10 in byte 1.
inline constexpr std::uint8_t PROG_CLASS_DEVICE = 0xF5;
inline constexpr std::uint8_t PROG_CLASS_CHIP = 0xF2;
inline constexpr std::uint8_t PROG_CLASS_BOOT = 0xF6;
inline constexpr std::uint8_t PROG_CLASS_FIRMWARE = 0xF7;

// Bytes 1 and 2 of a request; a reply echoes the sub-command in byte 2.
struct ProgCommand {
    std::uint8_t cls;
    std::uint8_t sub;
};

inline constexpr ProgCommand PROG_SET_ROLLCODE{PROG_CLASS_DEVICE, 0x33};
inline constexpr ProgCommand PROG_UPLOAD_DATA{PROG_CLASS_DEVICE, 0x34};
inline constexpr ProgCommand PROG_READ_STATUS{PROG_CLASS_DEVICE, 0x42};
inline constexpr ProgCommand PROG_SET_CHIPPARAM{PROG_CLASS_DEVICE, 0xB1};
inline constexpr ProgCommand PROG_DOWNLOAD_PROGRAM{PROG_CLASS_DEVICE, 0xB2};
inline constexpr ProgCommand PROG_DOWNLOAD_OPTION{PROG_CLASS_DEVICE, 0xB3};
inline constexpr ProgCommand PROG_DOWNLOAD_DATA{PROG_CLASS_DEVICE, 0xB4};
inline constexpr ProgCommand PROG_UPLOAD_PROGRAM{PROG_CLASS_DEVICE, 0xC2};
inline constexpr ProgCommand PROG_UPLOAD_OPTION{PROG_CLASS_DEVICE, 0xC3};
inline constexpr ProgCommand PROG_READ_VERSION{PROG_CLASS_DEVICE, 0xC4};
inline constexpr ProgCommand PROG_DELETE_IMAGE{PROG_CLASS_DEVICE, 0xD2};
inline constexpr ProgCommand PROG_READ_PROGRAM{PROG_CLASS_CHIP, 0x81};
inline constexpr ProgCommand PROG_READ_OPTION{PROG_CLASS_CHIP, 0x82};
inline constexpr ProgCommand PROG_READ_DATA{PROG_CLASS_CHIP, 0x83};
inline constexpr ProgCommand PROG_ENTER_BOOTLOADER{PROG_CLASS_CHIP, 0x12};
inline constexpr ProgCommand PROG_FIRMWARE_IMAGE{PROG_CLASS_FIRMWARE, 0x01};
inline constexpr ProgCommand PROG_FIRMWARE_IMAGE_COMMON{PROG_CLASS_CHIP, 0xB2};
inline constexpr ProgCommand PROG_READ_EXTRA{PROG_CLASS_FIRMWARE, 0x02};
inline constexpr ProgCommand PROG_READ_FWCHIP{PROG_CLASS_BOOT, 0x66};

constexpr std::uint8_t ReplyClass(std::uint8_t cls)
{
    return static_cast<std::uint8_t>(cls - 0x10);
}

// A request from zero: report id 0, class, sub-command, every other byte 0.
constexpr Report MakeRequest(ProgCommand command)
{
    Report report{};
    report[1] = command.cls;
    report[2] = command.sub;
    return report;
}

// Whether a reply carries the command's reply class and echo.
constexpr bool IsReplyTo(const Report& reply, ProgCommand command)
{
    return reply[1] == ReplyClass(command.cls) && reply[2] == command.sub;
}

// Reports that carry n bytes of a transfer, 64 each.
constexpr std::size_t ReportCount(std::size_t bytes)
{
    return (bytes + kReportPayload - 1) / kReportPayload;
}

} // namespace tarvix
