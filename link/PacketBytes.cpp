#include "link/PacketBytes.h"

#include <algorithm>

namespace tarvix {

namespace {

// The next character of UTF-8 text from `at`, advancing `at`; a byte that does not start a
// well-formed sequence stands for itself.
std::uint32_t NextCharacter(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || at + extra >= text.size()) {
        ++at;
        return lead;
    }
    std::uint32_t code = lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return lead;
        }
        code = code << 6 | (next & 0x3F);
    }
    at += extra + 1;
    return code;
}

} // namespace

void PutBe16(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(value);
}

void PutBe32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value)
{
    PutBe16(bytes, at, value >> 16);
    PutBe16(bytes, at + 2, value);
}

void PutLe16(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLe32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value)
{
    PutLe16(bytes, at, value);
    PutLe16(bytes, at + 2, value >> 16);
}

std::uint16_t Be16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

void PutText8(std::span<std::uint8_t> field, std::string_view text, std::uint8_t pad)
{
    std::size_t filled = 0;
    for (std::size_t at = 0; at < text.size() && filled < field.size();)
        field[filled++] = static_cast<std::uint8_t>(NextCharacter(text, at));
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(filled), field.end(), pad);
}

} // namespace tarvix
