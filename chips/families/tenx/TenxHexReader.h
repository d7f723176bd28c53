#pragma once

#include "chips/RecordResult.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tarvix {

// Reads the word-addressed Intel HEX records of one TENX image, line by line: a record's
// address counts 16-bit words, the option words lie directly above the program words, and the
// extended base (in words) belongs to the file: a new reader starts at 0, and a
// refused line or the end record set it back to 0. The record checksum is not checked.
class TenxHexReader {
public:
    // program: the program area (2 bytes per word, romWords words); option: the option area,
    // empty when the chip has none.
    TenxHexReader(std::span<std::uint8_t> program, std::span<std::uint8_t> option, std::uint32_t romWords);

    RecordResult parseLine(std::string_view line);

    // The extended base, in words.
    std::uint32_t tenxHexBase() const { return tenxHexBase_; }

private:
    // Each byte goes where its own address says: the program, the option area above it, or
    // nowhere.
    void store(std::uint64_t byteAddress, std::uint8_t value);

    std::span<std::uint8_t> program_;
    std::span<std::uint8_t> option_;
    std::uint32_t romWords_;
    std::uint32_t tenxHexBase_ = 0;
};

} // namespace tarvix
