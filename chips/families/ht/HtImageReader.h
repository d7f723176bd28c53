#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvix::ht {

// The ".otp"/".mtp" vendor image: the marker 65 05 within the first 100 bytes, then the
// program byte count (high byte first), three bytes not read, the program bytes; an 8-byte
// option header whose byte 2 gives the option byte count in its high nibble, the option
// bytes; and, read only for chips with a data area, an 8-byte data header (byte 1 = 0x65,
// byte 2 the data byte count in its high nibble) and the data bytes. Anything after is ignored.
enum class ImageResult {
    Loaded,
    DataRefused, // program and options read; the data block is missing, unmarked or too long
    Refused,     // no marker, or a program or option block that does not fit the file or the chip
};

// The most bytes from the file's start that readHtImage looks at for areas of these sizes:
// nothing after them changes its result.
std::size_t htImageReadLength(std::size_t program, std::size_t option, std::size_t data);

// Reads the image into the areas (each exactly its size; data empty for a chip without a data
// area). Every length is checked against the file and the area before anything is copied, so a
// refused image changes nothing and a refused data block leaves the data area as it was.
ImageResult readHtImage(std::span<const std::uint8_t> file, std::span<std::uint8_t> program,
                        std::span<std::uint8_t> option, std::span<std::uint8_t> data);

} // namespace tarvix::ht
