#include "link/StatusParse.h"

#include "link/DeviceText.h"

#include <algorithm>

namespace tarvix {

namespace {

std::uint32_t Be16(const StatusBlock& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at] << 8 | b[at + 1]);
}

std::uint32_t Be32(const StatusBlock& b, std::size_t at)
{
    return Be16(b, at) << 16 | Be16(b, at + 2);
}

std::uint32_t Le16(const StatusBlock& b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t Le32(const StatusBlock& b, std::size_t at)
{
    return Le16(b, at) | Le16(b, at + 2) << 16;
}

template <std::size_t N>
void CopyField(const StatusBlock& b, std::size_t at, std::array<char, N>& field)
{
    std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(at), N, field.begin());
}

// Stores a text into a fixed field, cut at the field's size, zero after its end.
template <std::size_t N>
void StoreText(std::string_view text, std::array<char, N>& field)
{
    field.fill(0);
    std::copy_n(text.begin(), std::min(text.size(), N), field.begin());
}

void InsertAt(std::string& text, std::size_t position, char c)
{
    if (position >= text.size())
        text.push_back(c);
    else
        text.insert(position, 1, c);
}

void ReadVersions(const StatusBlock& b, ProgrammerInfo& info)
{
    info.HardwareVersion = Be16(b, 19);
    info.FirmwareVersion = Be32(b, 21);
    CopyField(b, 25, info.IdentitySuffix);
}

// The job and model fields of the 2.0, 2.1, 3.0 and gang blocks.
void ReadTableFields(const StatusBlock& b, ProgrammerInfo& info)
{
    CopyField(b, 37, info.FirmwareMcuName);
    info.FwFamily = static_cast<std::int8_t>(b[51]);
    info.FwType = static_cast<std::int8_t>(b[52]);
    info.OfflineFlags = static_cast<std::uint16_t>(Be16(b, 53));
    info.ProgramChecksum = Be16(b, 55);
    info.OptionChecksum = Be16(b, 57);
    info.DataChecksum = Be16(b, 59);
    info.FwThird = static_cast<std::int8_t>(b[61]);
    CopyField(b, 64, info.PackageName);
    info.RollingCount = b[80];
    info.RollingIncrement = static_cast<std::int8_t>(b[81]);
    info.RollingStartAddress = Le32(b, 82);
    for (std::size_t k = 0; k < 4; ++k) {
        info.RollingStart[k] = Le16(b, 86 + 2 * k);
        info.RollingEnd[k] = Le16(b, 94 + 2 * k);
        info.RollingCurrent[k] = Le16(b, 102 + 2 * k);
    }
    info.SuccessCount = Le32(b, 110);
}

} // namespace

std::string DottedVersion(std::uint32_t version)
{
    std::string text = std::to_string(version);
    InsertAt(text, 1, '.');
    InsertAt(text, 3, '.');
    return text;
}

std::string VersionText(std::uint32_t version)
{
    std::string text = DottedVersion(version);
    InsertAt(text, 6, ' ');
    return text;
}

StatusReading ParseStatusBlock(const StatusBlock& b)
{
    StatusReading reading;
    ProgrammerInfo& info = reading.info;
    if (b[3] == 0) {
        reading.kind = StatusKind::NoIdentity;
        reading.bootloaderMode = true;
        info.HardwareVersion = 100;
        info.FirmwareVersion = 1;
        return reading;
    }
    CopyField(b, 3, info.Identity);
    const std::string_view identity = FieldBytes(info.Identity);
    if (identity == "MCUPROGRAMER_PRO") {
        reading.kind = StatusKind::Pro;
        reading.bootloaderMode = false;
        info.HardwareVersion = Be16(b, 19);
        CopyField(b, 27, info.FirmwareMcuName);
        info.ProgramChecksum = Be16(b, 55);
        info.OptionChecksum = Be16(b, 57);
    } else if (identity == "MCUBOOTLOADER   ") {
        reading.kind = StatusKind::Bootloader;
        reading.bootloaderMode = true;
        ReadVersions(b, info);
        StoreText("Bootloader " + DottedVersion(info.FirmwareVersion), info.VersionText);
    } else if (identity == "MCUPROGRAMER_2.0" || identity.find("VIVA-4") != std::string_view::npos) {
        reading.kind = StatusKind::Table;
        reading.bootloaderMode = false;
        ReadVersions(b, info);
        StoreText(VersionText(info.FirmwareVersion), info.VersionText);
        ReadTableFields(b, info);
    } else if (identity == "MCUPROGRAMER_2.1" || identity == "MCUPROGRAMER_3.0") {
        reading.kind = StatusKind::Driver;
        reading.bootloaderMode = false;
        ReadVersions(b, info);
        ReadTableFields(b, info);
        info.DriverChipCode = Le16(b, 122);
        info.DriverSubCode = Le16(b, 124);
        StoreText(std::to_string(info.DriverChipCode) + "_" + std::to_string(info.DriverSubCode), info.VersionText);
    }
    return reading;
}

void ApplyProVersion(StatusReading& reading)
{
    ProgrammerInfo& info = reading.info;
    info.FirmwareVersion = static_cast<signed char>(info.VersionText[2]) >= '2' ? 1 : 0;
    reading.rollingCodeOff = FieldBytes(info.VersionText).starts_with(" V2.0");
}

std::string IdentityText(const ProgrammerInfo& info)
{
    std::array<char, 28> whole{};
    std::copy(info.Identity.begin(), info.Identity.end(), whole.begin());
    std::copy(info.IdentitySuffix.begin(), info.IdentitySuffix.end(), whole.begin() + 16);
    return FieldText(whole);
}

} // namespace tarvix
