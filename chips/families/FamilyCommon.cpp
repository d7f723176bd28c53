#include "chips/families/FamilyCommon.h"

#include "chips/BaseChip.h"
#include "chips/JobSettings.h"

#include <algorithm>
#include <cctype>

namespace tarvix {

std::string extensionOf(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string text = name.substr(dot + 1);
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::uint8_t byteAt(std::span<const std::uint8_t> area, long long index, std::uint8_t outside)
{
    return index >= 0 && index < static_cast<long long>(area.size()) ? area[static_cast<std::size_t>(index)] : outside;
}

std::uint16_t littleWordAt(std::span<const std::uint8_t> area, long long index, std::uint8_t outside)
{
    return static_cast<std::uint16_t>(byteAt(area, index, outside) | byteAt(area, index + 1, outside) << 8);
}

void setByte(std::span<std::uint8_t> area, long long index, std::uint8_t value)
{
    if (index >= 0 && index < static_cast<long long>(area.size())) area[static_cast<std::size_t>(index)] = value;
}

std::uint16_t stepsWithLock(std::uint16_t steps, bool locked)
{
    return static_cast<std::uint16_t>(locked ? steps | STEP_LOCK : steps & ~STEP_LOCK);
}

void refreshAfterOptionEdit(BaseChip& chip, bool attachFirst)
{
    if (attachFirst) {
        chip.AttachHexViews(0);
        chip.UpdateChecksums(0);
    } else {
        chip.UpdateChecksums(0);
        chip.AttachHexViews(0);
    }
}

} // namespace tarvix
