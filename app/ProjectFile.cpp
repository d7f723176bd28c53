#include "app/ProjectFile.h"

#include "chips/ChainedXor.h"
#include "chips/Crc.h"
#include "chips/SaveFileSink.h"
#include "chips/TypeDatabase.h"
#include "platform/ReadOnlyFile.h"

#include <algorithm>

namespace tarvix {

namespace {

// Header fields.
constexpr std::size_t FamilyAt = 16;
constexpr std::size_t TypeAt = 17;
constexpr std::size_t ThirdAt = 18;
constexpr std::size_t ModelAt = 32;
constexpr std::size_t ProgramLowAt = 66;
constexpr std::size_t OptionSizeAt = 68;
constexpr std::size_t DataSizeAt = 70;
constexpr std::size_t ProgramHighAt = 72;
constexpr std::size_t ProgramStartAt = 82;
constexpr std::size_t OptionStartAt = 84;
constexpr std::size_t DataStartAt = 86;
constexpr std::size_t DataEndAt = 88;

constexpr int ScrambledFamily = 18;
constexpr int ScrambledTypeLimit = 8;

// Older files of two models store a shorter option area than the chip has.
struct ShortOptionRule {
    int family;
    int type;
    std::uint32_t storedBytes; // the header's option size that marks such a file
    std::size_t bufferOffset;  // where those bytes go
    bool countFromChip;        // any other size: copy the chip's option size, not the header's
};

constexpr ShortOptionRule ShortOptionRules[] = {
    {16, 5, 10, 20, false},
    {11, 5, 4, 0, true},
};

void put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value);
}

std::uint32_t get16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at] << 8 | bytes[at + 1]);
}

// The text of a fixed-width field up to its first 0.
std::string fieldText(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width)
{
    const auto field = bytes.subspan(at, width);
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(field.begin(), end);
}

// The first `bytes` bytes of a buffer, never past its end.
std::span<std::uint8_t> firstBytes(std::span<std::uint8_t> buffer, std::uint64_t bytes)
{
    return buffer.first(static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), bytes)));
}

// Up to `count` stored bytes from `offset`; fewer, or none, where the stored bytes end.
std::span<const std::uint8_t> storedBytes(std::span<const std::uint8_t> stored, std::uint64_t offset,
                                          std::uint64_t count)
{
    if (offset >= stored.size())
        return {};
    const auto available = stored.size() - static_cast<std::size_t>(offset);
    return stored.subspan(static_cast<std::size_t>(offset),
                          static_cast<std::size_t>(std::min<std::uint64_t>(count, available)));
}

void copyInto(std::span<std::uint8_t> destination, std::span<const std::uint8_t> source)
{
    std::copy_n(source.begin(), std::min(destination.size(), source.size()), destination.begin());
}

void loadOptionArea(std::span<const std::uint8_t> stored, std::uint64_t start, std::uint32_t headerBytes,
                    BaseChip& chip)
{
    // Every copy stays inside the area: the spare bytes of the allocation belong to the CRCs.
    const auto area = firstBytes(chip.GetOptionBuffer(), static_cast<std::uint64_t>(chip.GetOptionByteSize()));
    for (const ShortOptionRule& rule : ShortOptionRules) {
        if (chip.GetClass() != rule.family || chip.GetSubClass() != rule.type)
            continue;
        if (headerBytes == rule.storedBytes) {
            const auto destination = rule.bufferOffset < area.size() ? area.subspan(rule.bufferOffset)
                                                                     : std::span<std::uint8_t>{};
            copyInto(destination, storedBytes(stored, start, rule.storedBytes));
            return;
        }
        const auto count = rule.countFromChip ? static_cast<std::uint64_t>(chip.GetOptionByteSize()) : headerBytes;
        copyInto(area, storedBytes(stored, start, count));
        return;
    }
    copyInto(area, storedBytes(stored, start, headerBytes));
}

} // namespace

bool ProjectProgramScrambled(int family, int type)
{
    return family == ScrambledFamily && type <= ScrambledTypeLimit;
}

ProjectContent ProjectContentOf(BaseChip& chip)
{
    ProjectContent content;
    content.family = chip.GetClass();
    content.type = chip.GetSubClass();
    content.third = chip.GetThirdClass();
    content.model = chip.GetModelName();
    content.program = firstBytes(chip.GetRomBuffer(), static_cast<std::uint64_t>(chip.GetRomByteSize()));
    content.option = firstBytes(chip.GetOptionBuffer(), static_cast<std::uint64_t>(chip.GetOptionByteSize()));
    content.data = firstBytes(chip.GetEepromBuffer(), static_cast<std::uint64_t>(chip.GetEepromSize()));
    return content;
}

std::optional<std::vector<std::uint8_t>> EncodeProject(const ProjectContent& content)
{
    const std::uint64_t programBytes = content.program.size();
    const std::uint64_t optionBytes = content.option.size();
    const std::uint64_t dataBytes = content.data.size();
    if (programBytes > 0xFFFFFFFFu || optionBytes > 0xFFFFu || dataBytes > 0xFFFFu)
        return std::nullopt;

    const std::uint64_t optionStart = ProjectAreasStart + programBytes;
    const std::uint64_t dataStart = optionStart + optionBytes;
    const std::uint64_t dataEnd = dataStart + dataBytes;
    std::vector<std::uint8_t> file(static_cast<std::size_t>(dataEnd + ProjectCrcBytes), 0);

    std::copy(ProjectHeader.begin(), ProjectHeader.end(), file.begin());
    file[FamilyAt] = static_cast<std::uint8_t>(content.family);
    file[TypeAt] = static_cast<std::uint8_t>(content.type);
    file[ThirdAt] = static_cast<std::uint8_t>(content.third);
    std::copy_n(content.model.begin(), std::min(content.model.size(), ProjectModelNameBytes), file.begin() + ModelAt);
    put16(file, ProgramLowAt, programBytes & 0xFFFF);
    put16(file, OptionSizeAt, optionBytes);
    put16(file, DataSizeAt, dataBytes);
    put16(file, ProgramHighAt, programBytes >> 16);
    put16(file, ProgramStartAt, ProjectAreasStart);
    put16(file, OptionStartAt, optionStart & 0xFFFF);
    put16(file, DataStartAt, dataStart & 0xFFFF);
    put16(file, DataEndAt, dataEnd & 0xFFFF);

    const auto program = std::span(file).subspan(ProjectAreasStart, content.program.size());
    if (ProjectProgramScrambled(content.family, content.type))
        chainXor(content.program, program);
    else
        std::ranges::copy(content.program, program.begin());
    std::copy(content.option.begin(), content.option.end(), file.begin() + static_cast<std::ptrdiff_t>(optionStart));
    std::copy(content.data.begin(), content.data.end(), file.begin() + static_cast<std::ptrdiff_t>(dataStart));

    const auto crcAt = static_cast<std::size_t>(dataEnd);
    put16(file, crcAt, Crc16Bytes(std::span(file).first(crcAt), 0));
    return file;
}

ProjectFile ParseProject(std::vector<std::uint8_t> bytes)
{
    ProjectFile file;
    file.bytes = std::move(bytes);
    const std::span<const std::uint8_t> b = file.bytes;
    file.crcIntact = Crc16Bytes(b, 0) == 0;
    if (b.size() < ProjectMinimumBytes)
        return file;

    const std::string identifier = fieldText(b, 0, ProjectIdentifierBytes);
    if (identifier == ProjectHeader)
        file.layout = ProjectLayout::New;
    else if (identifier == ProjectHeaderOld)
        file.layout = ProjectLayout::Old;
    else
        return file;

    file.family = b[FamilyAt];
    file.type = b[TypeAt];
    file.third = b[ThirdAt];
    file.model = fieldText(b, ModelAt, ProjectModelNameBytes);
    file.programBytes = static_cast<std::uint64_t>(get16(b, ProgramHighAt)) << 16 | get16(b, ProgramLowAt);
    file.optionBytes = get16(b, OptionSizeAt);
    file.dataBytes = get16(b, DataSizeAt);
    return file;
}

std::optional<std::vector<std::uint8_t>> ReadProjectBytes(const std::filesystem::path& path)
{
    auto file = readWholeFile(path, MaxProjectFileBytes);
    if (file.result != FileRead::Read)
        return std::nullopt;
    return std::move(file.bytes);
}

bool SaveProjectBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    SaveFileSink sink(path);
    return sink.write({reinterpret_cast<const char*>(bytes.data()), bytes.size()}) && sink.commit();
}

std::vector<int> MatchProjectRows(const ProjectFile& file, const TypeDatabase& table)
{
    const auto rows = table.rows();
    const auto codesMatch = [&](const TypeRow& row, bool withThird) {
        return row.number(TypeColumn::Class) == file.family && row.number(TypeColumn::SubClass) == file.type
            && (!withThird || row.number(TypeColumn::ThirdClass) == file.third);
    };

    std::vector<int> matches;
    if (file.layout == ProjectLayout::Unsupported)
        return matches;
    if (file.layout == ProjectLayout::New && !file.model.empty()) {
        const auto named = std::find_if(rows.begin(), rows.end(),
                                        [&](const TypeRow& row) { return row.text(TypeColumn::Model) == file.model; });
        if (named != rows.end())
            return {static_cast<int>(named - rows.begin())};
    }
    const bool withThird = file.layout == ProjectLayout::New;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (codesMatch(rows[i], withThird))
            matches.push_back(static_cast<int>(i));
    return matches;
}

void LoadProjectAreas(const ProjectFile& file, BaseChip& chip)
{
    if (file.bytes.size() < ProjectMinimumBytes)
        return;
    // The last two bytes are always the CRC, whatever the header claims.
    const auto stored = std::span<const std::uint8_t>(file.bytes).first(file.bytes.size() - ProjectCrcBytes);

    const auto program = firstBytes(chip.GetRomBuffer(), static_cast<std::uint64_t>(chip.GetRomByteSize()));
    const auto source = storedBytes(stored, ProjectAreasStart, program.size());
    if (ProjectProgramScrambled(chip.GetClass(), chip.GetSubClass()))
        unchainXor(source, program);
    else
        copyInto(program, source);

    // From the sizes, so that a start past 64 KiB keeps its carry.
    const std::uint64_t optionStart = ProjectAreasStart + file.programBytes;
    const std::uint64_t dataStart = optionStart + file.optionBytes;
    if (!chip.GetOptionBuffer().empty())
        loadOptionArea(stored, optionStart, file.optionBytes, chip);
    const auto data = firstBytes(chip.GetEepromBuffer(), static_cast<std::uint64_t>(chip.GetEepromSize()));
    copyInto(data, storedBytes(stored, dataStart, file.dataBytes));
}

} // namespace tarvix
