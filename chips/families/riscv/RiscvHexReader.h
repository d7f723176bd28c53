#pragma once

#include "chips/RecordResult.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tarvix {

// Reads the Intel HEX records of one RISC-V image, linked for the flash window that starts at
// 0x20008000: byte address e goes to program index e - 0x20008000. Extended linear records
// must name the upper address 0x2000 (another one is refused without a box of its own); the
// extended base belongs to the file. The record checksum is not checked.
class RiscvHexReader {
public:
    static constexpr std::uint32_t WindowStart = 0x20008000;
    static constexpr std::uint32_t UpperAddress = 0x2000;

    // capacity: the window bytes the chip takes; never more than the program holds.
    RiscvHexReader(std::span<std::uint8_t> program, std::uint32_t capacity);

    RecordResult parseLine(std::string_view line);

    std::uint32_t riscvHexBase() const { return riscvHexBase_; }

private:
    std::span<std::uint8_t> program_;
    std::uint64_t capacity_;
    std::uint32_t riscvHexBase_ = 0;
};

} // namespace tarvix
