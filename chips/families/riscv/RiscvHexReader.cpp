#include "chips/families/riscv/RiscvHexReader.h"

#include "chips/HexRecordLine.h"

#include <algorithm>

namespace tarvix {

namespace {

constexpr std::uint32_t ExtendedLinear = 0x04;
constexpr std::size_t BaseValueChars = HexDataRecord::kDataStart + 4;

} // namespace

RiscvHexReader::RiscvHexReader(std::span<std::uint8_t> program, std::uint32_t capacity)
    : program_(program), capacity_(std::min<std::uint64_t>(capacity, program.size()))
{
}

RecordResult RiscvHexReader::parseLine(std::string_view line)
{
    if (line.size() >= BaseValueChars && line[0] == ':' && readHexField(line, 7, 2) == ExtendedLinear
        && readHexField(line, HexDataRecord::kDataStart, 4) != UpperAddress) {
        riscvHexBase_ = 0;
        return RecordResult::RefusedSilently;
    }
    return readHexRecord(line, riscvHexBase_, [this](const HexDataRecord& record) {
        // A record without bytes writes nothing, wherever it points.
        if (record.count == 0) return RecordResult::Continue;
        // 64-bit sums, tested before a byte is stored: no base can wrap past the window.
        const std::uint64_t first = std::uint64_t{riscvHexBase_} + record.address;
        if (first + record.count > capacity_ + WindowStart) return RecordResult::RefusedRange;
        if (first < WindowStart) return RecordResult::RefusedUnsupported;
        const std::uint64_t index = first - WindowStart;
        for (std::uint32_t i = 0; i < record.count; ++i)
            program_[index + i] = record.data(i);
        return RecordResult::Continue;
    });
}

} // namespace tarvix
