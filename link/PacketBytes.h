#pragma once

#include "chips/ByteSum.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tarvix {

// Numbers in packets: big-endian unless a field says little-endian.
void PutBe16(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value);
void PutBe32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value);
void PutLe16(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value);
void PutLe32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value);
std::uint16_t Be16(std::span<const std::uint8_t> bytes, std::size_t at);

// A text field of the programmer: the low byte of each character of the UTF-8 text, cut at
// the field's size, the rest of the field filled with `pad`.
void PutText8(std::span<std::uint8_t> field, std::string_view text, std::uint8_t pad);

} // namespace tarvix
