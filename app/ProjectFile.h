#pragma once
// The project file (".ibj"): one chip type with its program, option and data areas.
//
//   0   16  identifier, 0-terminated          82  2  program start (122)
//   16  3   family, type and third code       84  2  option start, low 16 bits
//   32  34  model name, 0-padded              86  2  data start, low 16 bits
//   66  2   program bytes, low 16 bits        88  2  data end, low 16 bits
//   68  2   option bytes                      122    program, option and data bytes
//   70  2   data bytes                        end-2  CRC-16/XMODEM of all bytes before it
//   72  2   program bytes, high 16 bits
// Multi-byte fields are big-endian; every other header byte is 0. Window-free.
#include "chips/BaseChip.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvix {

class TypeDatabase;

// The identifier this program writes, and the older one it still reads.
inline constexpr std::string_view ProjectHeader = "Zavmolitrex_200";
inline constexpr std::string_view ProjectHeaderOld = "Zavmolitrex_100";

inline constexpr std::size_t ProjectIdentifierBytes = 16;
inline constexpr std::size_t ProjectModelNameBytes = 34;
inline constexpr std::size_t ProjectAreasStart = 122;
inline constexpr std::size_t ProjectCrcBytes = 2;
// A header and its CRC: anything shorter names no model.
inline constexpr std::size_t ProjectMinimumBytes = ProjectAreasStart + ProjectCrcBytes;

// The program bytes of family 18 types up to 8 are stored chained-XOR scrambled (ChainedXor.h).
bool ProjectProgramScrambled(int family, int type);

// What a project holds. Codes are stored as single bytes.
struct ProjectContent {
    int family = 0;
    int type = 0;
    int third = 0;
    std::string model;
    std::span<const std::uint8_t> program;
    std::span<const std::uint8_t> option;
    std::span<const std::uint8_t> data;
};

// The chip's codes, model name and areas (each exactly its size in bytes).
ProjectContent ProjectContentOf(BaseChip& chip);

// The file image of `content`, scrambled and with its CRC; nothing when an area does not fit
// its size field (option and data up to 65535 bytes, program below 4 GiB).
std::optional<std::vector<std::uint8_t>> EncodeProject(const ProjectContent& content);

enum class ProjectLayout { Unsupported, Old, New };

// A project file as read. The header fields are kept as found and checked only where used.
struct ProjectFile {
    ProjectLayout layout = ProjectLayout::Unsupported;
    // Bytes 16, 17 and 18.
    int family = 0;
    int type = 0;
    int third = 0;
    std::string model;
    // Area sizes as the header states them.
    std::uint64_t programBytes = 0;
    std::uint32_t optionBytes = 0;
    std::uint32_t dataBytes = 0;
    // The CRC over the whole file, stored CRC included, is 0.
    bool crcIntact = false;
    std::vector<std::uint8_t> bytes;
};

// Reads the header of `bytes`; a file shorter than header and CRC is Unsupported.
ProjectFile ParseProject(std::vector<std::uint8_t> bytes);

// Largest file any chip's project can take; a bigger one is not read.
inline constexpr std::uintmax_t MaxProjectFileBytes = MaxAreaBytes + 2 * 0xFFFFu + ProjectMinimumBytes;

// The whole file; nothing when it cannot be read or is larger than MaxProjectFileBytes.
std::optional<std::vector<std::uint8_t>> ReadProjectBytes(const std::filesystem::path& path);

// Writes `bytes` to a temporary file renamed over `path`; on failure an existing file stays as
// it was.
bool SaveProjectBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The type-table rows the file names, in table order: for the old layout every row with its
// family and type code; for the new one the first row with exactly its model name, else every
// row with its three codes. Empty when none or the layout is unsupported.
std::vector<int> MatchProjectRows(const ProjectFile& file, const TypeDatabase& table);

// Copies the file's areas into the chip's buffers: the chip's program size from the program
// start (unscrambled where it applies), then the option and data bytes the header states.
// Every copy stops at the end of the stored bytes and at the end of the area; bytes not copied
// keep their value.
void LoadProjectAreas(const ProjectFile& file, BaseChip& chip);

} // namespace tarvix
