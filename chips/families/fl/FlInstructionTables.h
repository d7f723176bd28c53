#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

// The mnemonic tables of the FL family's two ".lst" readers: 13-bit codes for the listing
// reader (ZK301) and 14-bit codes for the source preprocessor (U83).
namespace tarvix::fl {

struct InstructionDef {
    std::string_view name; // upper case
    std::uint32_t opcode;  // every operand field zero
    int operandCount;      // 0, 1 or 2
    int shift[2];
    std::uint32_t mask[2];
};

// opcode | ((x << shift0) & mask0) | ((y << shift1) & mask1), for the operands the row takes.
// Operand bits outside their field are dropped.
constexpr std::uint32_t encodeInstruction(const InstructionDef& row, std::uint32_t x, std::uint32_t y = 0)
{
    std::uint32_t code = row.opcode;
    if (row.operandCount >= 1) code |= (x << row.shift[0]) & row.mask[0];
    if (row.operandCount >= 2) code |= (y << row.shift[1]) & row.mask[1];
    return code;
}

// The first row named exactly `name`, or null.
constexpr const InstructionDef* findInstruction(std::span<const InstructionDef> table, std::string_view name)
{
    for (const InstructionDef& row : table)
        if (row.name == name) return &row;
    return nullptr;
}

namespace detail {
constexpr InstructionDef none(std::string_view name, std::uint32_t opcode)
{
    return {name, opcode, 0, {0, 0}, {0, 0}};
}
constexpr InstructionDef one(std::string_view name, std::uint32_t opcode, std::uint32_t mask)
{
    return {name, opcode, 1, {0, 0}, {mask, 0}};
}
constexpr InstructionDef two(std::string_view name, std::uint32_t opcode, std::uint32_t mask0, int shift1,
                             std::uint32_t mask1)
{
    return {name, opcode, 2, {0, shift1}, {mask0, mask1}};
}
} // namespace detail

// 13-bit codes. FCALL and FGOTO hold two words: the page word (0x0030 + page) in bits 16..31,
// for the location before the instruction, and the CALL or GOTO word in bits 0..15.
inline constexpr InstructionDef ListingInstructionTable[] = {
    detail::two("BCR", 0x1600, 0x3F, 6, 0x1C0),
    detail::two("BSR", 0x1400, 0x3F, 6, 0x1C0),
    detail::two("BTRSC", 0x1200, 0x3F, 6, 0x1C0),
    detail::two("BTRSS", 0x1000, 0x3F, 6, 0x1C0),
    detail::none("NOP", 0x0000),
    detail::none("CLRWDT", 0x0001),
    detail::none("OPTION", 0x0002),
    detail::none("OPTIONR", 0x0012),
    detail::none("SLEEP", 0x0003),
    detail::none("RETURN", 0x003E),
    detail::none("RETFIE", 0x003F),
    detail::none("CLRA", 0x0080),
    detail::one("IOST", 0x0000, 0xF),
    detail::one("IOSTR", 0x0010, 0xF),
    detail::none("INT", 0x003A),
    detail::none("TBL", 0x003B),
    detail::none("DAA", 0x003C),
    detail::none("DAS", 0x003D),
    detail::one("CLRR", 0x00C0, 0x3F),
    detail::one("MOVAR", 0x0040, 0x3F),
    detail::two("MOVR", 0x0180, 0x3F, 6, 0x40),
    detail::two("DECR", 0x0300, 0x3F, 6, 0x40),
    detail::two("DECRSZ", 0x0380, 0x3F, 6, 0x40),
    detail::two("INCR", 0x0400, 0x3F, 6, 0x40),
    detail::two("INCRSZ", 0x0480, 0x3F, 6, 0x40),
    detail::two("ADDAR", 0x0280, 0x3F, 6, 0x40),
    detail::two("SUBAR", 0x0500, 0x3F, 6, 0x40),
    detail::two("ADCAR", 0x1800, 0x3F, 6, 0x40),
    detail::two("SBCAR", 0x1880, 0x3F, 6, 0x40),
    detail::two("ANDAR", 0x0200, 0x3F, 6, 0x40),
    detail::two("IORAR", 0x0780, 0x3F, 6, 0x40),
    detail::two("XORAR", 0x0580, 0x3F, 6, 0x40),
    detail::two("COMR", 0x0100, 0x3F, 6, 0x40),
    detail::two("RLR", 0x0600, 0x3F, 6, 0x40),
    detail::two("RRR", 0x0700, 0x3F, 6, 0x40),
    detail::two("SWAPR", 0x0680, 0x3F, 6, 0x40),
    detail::one("MOVIA", 0x1900, 0xFF),
    detail::one("ADDIA", 0x1C00, 0xFF),
    detail::one("SUBIA", 0x1F00, 0xFF),
    detail::one("ANDIA", 0x1D00, 0xFF),
    detail::one("IORIA", 0x1B00, 0xFF),
    detail::one("XORIA", 0x1A00, 0xFF),
    detail::one("RETIA", 0x1E00, 0xFF),
    detail::one("BANK", 0x0028, 0x3),
    detail::one("PAGE", 0x0020, 0x3),
    detail::one("CALL", 0x0800, 0x3FF),
    detail::one("GOTO", 0x0C00, 0x3FF),
    detail::two("FCALL", 0x300800, 0x3FF, 16, 0x30000),
    detail::two("FGOTO", 0x300C00, 0x3FF, 16, 0x30000),
};

// 14-bit codes. Its rows seed the preprocessor's symbols, so a mnemonic's symbol index is its
// row index.
inline constexpr InstructionDef AsmInstructionTable[] = {
    detail::two("BCR", 0x2C00, 0x7F, 7, 0x380),
    detail::two("BSR", 0x2800, 0x7F, 7, 0x380),
    detail::two("BTRSC", 0x2400, 0x7F, 7, 0x380),
    detail::two("BTRSS", 0x2000, 0x7F, 7, 0x380),
    detail::none("NOP", 0x0000),
    detail::none("CLRWDT", 0x0001),
    detail::none("SLEEP", 0x0003),
    detail::none("RETURN", 0x007E),
    detail::none("RETFIE", 0x007F),
    detail::none("CLRA", 0x0100),
    detail::one("IOST", 0x0000, 0xF),
    detail::one("CLRR", 0x0180, 0x7F),
    detail::one("MOVAR", 0x0080, 0x7F),
    detail::two("MOVR", 0x0300, 0x7F, 7, 0x80),
    detail::two("DECR", 0x0600, 0x7F, 7, 0x80),
    detail::two("DECRSZ", 0x0700, 0x7F, 7, 0x80),
    detail::two("INCR", 0x0800, 0x7F, 7, 0x80),
    detail::two("INCRSZ", 0x0900, 0x7F, 7, 0x80),
    detail::two("ADDAR", 0x0500, 0x7F, 7, 0x80),
    detail::two("SUBAR", 0x0A00, 0x7F, 7, 0x80),
    detail::two("ANDAR", 0x0400, 0x7F, 7, 0x80),
    detail::two("IORAR", 0x0F00, 0x7F, 7, 0x80),
    detail::two("XORAR", 0x0B00, 0x7F, 7, 0x80),
    detail::two("COMR", 0x0200, 0x7F, 7, 0x80),
    detail::two("RLR", 0x0C00, 0x7F, 7, 0x80),
    detail::two("RRR", 0x0E00, 0x7F, 7, 0x80),
    detail::two("SWAPR", 0x0D00, 0x7F, 7, 0x80),
    detail::one("MOVIA", 0x3100, 0xFF),
    detail::one("ADDIA", 0x3400, 0xFF),
    detail::one("SUBIA", 0x3700, 0xFF),
    detail::one("ANDIA", 0x3500, 0xFF),
    detail::one("IORIA", 0x3300, 0xFF),
    detail::one("XORIA", 0x3200, 0xFF),
    detail::one("RETIA", 0x3600, 0xFF),
    detail::one("CALL", 0x1000, 0x7FF),
    detail::one("GOTO", 0x1800, 0x7FF),
};

static_assert(std::size(ListingInstructionTable) == 49);
static_assert(std::size(AsmInstructionTable) == 36);

} // namespace tarvix::fl
