#include "link/FirmwareImage.h"

#include "chips/HexRecordReader.h"
#include "chips/RecordLines.h"
#include "chips/TextLineReader.h"

#include <system_error>

namespace tarvix {

namespace {

constexpr std::uint8_t kErased = 0xFF;
constexpr std::size_t kVersionFromEnd = 8;

std::uint32_t CapacityOf(FirmwareBuffer buffer)
{
    return buffer == FirmwareBuffer::Image128K ? 0x08020000 : 0x08040000;
}

std::size_t SizeOf(FirmwareBuffer buffer)
{
    return buffer == FirmwareBuffer::Image128K ? kFirmwareSize128K : kFirmwareSize256K;
}

} // namespace

FirmwareImage::FirmwareImage() : image128K_(kFirmwareSize128K, kErased), image256K_(kFirmwareSize256K, kErased) {}

FirmwareLoad FirmwareImage::Load(const std::filesystem::path& file, FirmwareBuffer buffer, IMessageSink& sink)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return FirmwareLoad::Missing;
    auto lines = TextLineReader::fromFile(file);
    if (!lines)
        return FirmwareLoad::Damaged;
    std::vector<std::uint8_t> fresh(SizeOf(buffer), kErased);
    // Firmware goes into the programmer's flash: a record whose digits or checksum do not add
    // up stops the load.
    HexRecordReader reader(fresh, CapacityOf(buffer), RecordSums::Required);
    // A file that stops before its end record is cut short: it is not an image.
    if (readRecordLines(*lines, reader, sink, AtTextEnd::Stop) != RecordResult::End)
        return FirmwareLoad::Damaged;
    Storage(buffer) = std::move(fresh);
    return FirmwareLoad::Loaded;
}

std::span<const std::uint8_t> FirmwareImage::Bytes(FirmwareBuffer buffer) const
{
    return buffer == FirmwareBuffer::Image128K ? image128K_ : image256K_;
}

std::uint32_t FirmwareImage::Version(FirmwareBuffer buffer) const
{
    const auto bytes = Bytes(buffer).last(kVersionFromEnd);
    return static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16) | std::uint32_t{bytes[3]} << 24;
}

std::vector<std::uint8_t> FirmwareImage::Slice(const FirmwareSlice& slice) const
{
    const auto bytes = Bytes(slice.buffer).subspan(slice.first, slice.length);
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t>& FirmwareImage::Storage(FirmwareBuffer buffer)
{
    return buffer == FirmwareBuffer::Image128K ? image128K_ : image256K_;
}

} // namespace tarvix
