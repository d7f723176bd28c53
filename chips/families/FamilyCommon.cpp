#include "chips/families/FamilyCommon.h"

#include "chips/BaseChip.h"
#include "chips/FileBytes.h"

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

std::span<std::uint8_t> programAreaOf(BaseChip& chip)
{
    const auto buffer = chip.GetRomBuffer();
    return buffer.first(std::min(buffer.size(), static_cast<std::size_t>(std::max(chip.GetRomByteSize(), 0))));
}

int loadHexOrBinImage(BaseChip& chip, IChipHost& host, const std::filesystem::path& path,
                      const std::function<bool(TextLineReader&)>& readHex)
{
    // Refused before anything changes: another kind of file, or one that cannot be read.
    const std::string extension = extensionOf(path);
    if (extension != "hex" && extension != "bin") return 0;
    auto bytes = readAllBytes(path);
    if (!bytes) return 0;

    ClearChecksumDisplay(host);
    chip.BlankBuffers();
    const auto program = programAreaOf(chip);
    if (extension == "hex") {
        TextLineReader lines(std::move(*bytes));
        if (!readHex(lines)) return -1;
    } else {
        if (bytes->size() > program.size()) {
            host.message(kBinTooLongText, kErrorCaption, kMessageOk);
            return -1;
        }
        std::ranges::copy(*bytes, program.begin());
    }
    chip.UpdateChecksums(0);
    chip.AttachHexViews(0);
    return 1;
}

} // namespace tarvix
