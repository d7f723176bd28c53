#include "chips/families/ht/HtImageReader.h"

#include <algorithm>
#include <optional>

namespace tarvix::ht {

namespace {

constexpr std::uint8_t MarkerFirst = 0x65;
constexpr std::uint8_t MarkerSecond = 0x05;
constexpr std::size_t MarkerSearch = 100; // start positions 0..99
constexpr std::size_t ProgramOffset = 7;  // marker, count, three bytes not read
constexpr std::size_t HeaderBytes = 8;
constexpr std::uint8_t CountNibble = 0xF0;
constexpr std::size_t MaxProgramCount = 0xFFFF; // two count bytes

std::optional<std::size_t> findMarker(std::span<const std::uint8_t> file)
{
    for (std::size_t m = 0; m < MarkerSearch && m + 1 < file.size(); ++m)
        if (file[m] == MarkerFirst && file[m + 1] == MarkerSecond) return m;
    return std::nullopt;
}

// The block of count bytes at from, when the file holds it and it fits an area of room bytes.
std::optional<std::span<const std::uint8_t>> blockAt(std::span<const std::uint8_t> file, std::size_t from,
                                                     std::size_t count, std::size_t room)
{
    if (count > room || from > file.size() || count > file.size() - from) return std::nullopt;
    return file.subspan(from, count);
}

} // namespace

std::size_t htImageReadLength(std::size_t program, std::size_t option, std::size_t data)
{
    // The last marker position, the program block, then each header with the largest block its
    // count nibble can name that still fits its area.
    return MarkerSearch - 1 + ProgramOffset + std::min(program, MaxProgramCount) + HeaderBytes
           + std::min<std::size_t>(option, CountNibble) + HeaderBytes + std::min<std::size_t>(data, CountNibble);
}

ImageResult readHtImage(std::span<const std::uint8_t> file, std::span<std::uint8_t> program,
                        std::span<std::uint8_t> option, std::span<std::uint8_t> data)
{
    const auto marker = findMarker(file);
    if (!marker || *marker + ProgramOffset > file.size()) return ImageResult::Refused;
    const std::size_t m = *marker;
    const std::size_t programCount = std::size_t{file[m + 2]} << 8 | file[m + 3];
    const auto programBlock = blockAt(file, m + ProgramOffset, programCount, program.size());
    if (!programBlock) return ImageResult::Refused;

    const std::size_t h = m + ProgramOffset + programCount;
    if (h + HeaderBytes > file.size()) return ImageResult::Refused;
    const std::size_t optionCount = file[h + 2] & CountNibble;
    const auto optionBlock = blockAt(file, h + HeaderBytes, optionCount, option.size());
    if (!optionBlock) return ImageResult::Refused;

    std::ranges::copy(*programBlock, program.begin());
    std::ranges::copy(*optionBlock, option.begin());
    if (data.empty()) return ImageResult::Loaded;

    const std::size_t d = h + HeaderBytes + optionCount;
    if (d + HeaderBytes > file.size() || file[d + 1] != MarkerFirst) return ImageResult::DataRefused;
    const auto dataBlock = blockAt(file, d + HeaderBytes, file[d + 2] & CountNibble, data.size());
    if (!dataBlock) return ImageResult::DataRefused;
    std::ranges::copy(*dataBlock, data.begin());
    return ImageResult::Loaded;
}

} // namespace tarvix::ht
