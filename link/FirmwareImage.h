#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace tarvix {

class IMessageSink;

// The two image buffers of programmer firmware. Flash starts at 0x08000000; a byte of flash
// address a sits at index a & 0x3FFFF.
enum class FirmwareBuffer { Image128K, Image256K };

inline constexpr std::size_t kFirmwareSize128K = 0x20000;
inline constexpr std::size_t kFirmwareSize256K = 0x40000;

// The part of an image that goes to the programmer; it runs to the end of its buffer.
struct FirmwareSlice {
    FirmwareBuffer buffer;
    std::size_t first;
    std::size_t length;
};

// Sent to a running gang programmer after the job's areas.
inline constexpr FirmwareSlice kGangFirmwareSlice{FirmwareBuffer::Image128K, 0x8400, 0x17C00};
// Sent to a running "PROGRAMER_3" programmer, and through a bootloader that takes 128 KB.
inline constexpr FirmwareSlice kFirmwareSlice128K{FirmwareBuffer::Image128K, 0x8000, 0x18000};
// Sent through a bootloader that takes 256 KB ("PROGRAMER_2", "MCUBOOTLOADER   1").
inline constexpr FirmwareSlice kFirmwareSlice256K{FirmwareBuffer::Image256K, 0x10000, 0x30000};

enum class FirmwareLoad {
    Loaded,   // read whole, up to its end record
    Missing,  // no such file
    Damaged,  // unreadable, a refused or corrupt record, or no end record: nothing changed
};

// The firmware images read last. Both buffers start erased (0xFF).
class FirmwareImage {
public:
    FirmwareImage();

    // Reads an Intel HEX firmware file into an erased buffer, which replaces `buffer` only when
    // the file was read whole, so no byte of an earlier image or a half-read file is ever sent.
    // A refused record shows the record reader's message box through `sink`.
    FirmwareLoad Load(const std::filesystem::path& file, FirmwareBuffer buffer, IMessageSink& sink);

    std::span<const std::uint8_t> Bytes(FirmwareBuffer buffer) const;
    // The image's version number: 32 bits little-endian in the buffer's last 8 bytes
    // (index 0x1FFF8 or 0x3FFF8).
    std::uint32_t Version(FirmwareBuffer buffer) const;
    // A copy of the slice, to hand to a worker whole.
    std::vector<std::uint8_t> Slice(const FirmwareSlice& slice) const;

private:
    std::vector<std::uint8_t>& Storage(FirmwareBuffer buffer);

    std::vector<std::uint8_t> image128K_;
    std::vector<std::uint8_t> image256K_;
};

} // namespace tarvix
