// Programmer firmware images (Intel HEX with sums) read into the 128 KB and 256 KB images: the
// input is the file. Any outcome but a whole image leaves the image read before it untouched,
// so nothing half-read is ever sent.
#include "FuzzSupport.h"

#include "link/FirmwareImage.h"
#include "support/FirmwareHex.h"
#include "support/RecordingSinks.h"

namespace tarvix::fuzz {
namespace {

// Both images holding an earlier firmware.
const FirmwareImage& earlierImage()
{
    static const FirmwareImage image = [] {
        FirmwareImage loaded;
        test::RecordingMessageSink boxes;
        const auto small = scratch().write("earlier128.hex", test::SmallFirmware(kFirmwareSize128K, 300100101, 0x3C));
        const auto large = scratch().write("earlier256.hex", test::SmallFirmware(kFirmwareSize256K, 100100555, 0xC3));
        if (loaded.Load(small, FirmwareBuffer::Image128K, boxes) != FirmwareLoad::Loaded
            || loaded.Load(large, FirmwareBuffer::Image256K, boxes) != FirmwareLoad::Loaded)
            std::abort();
        return loaded;
    }();
    return image;
}

} // namespace
} // namespace tarvix::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tarvix::fuzz::earlierImage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix;
    using namespace tarvix::fuzz;
    Input input(data, size);
    const FirmwareBuffer buffer = input.byte() & 1 ? FirmwareBuffer::Image256K : FirmwareBuffer::Image128K;
    const auto file = scratchFile("firmware.hex", input.rest());

    FirmwareImage image = earlierImage();
    test::RecordingMessageSink boxes;
    const FirmwareLoad load = image.Load(file, buffer, boxes);
    FUZZ_CHECK(load != FirmwareLoad::Missing);
    FUZZ_CHECK(boxes.shown.size() <= 1);
    if (load != FirmwareLoad::Loaded)
        FUZZ_CHECK(sameBytes(image.Bytes(buffer), earlierImage().Bytes(buffer)));
    // The other image is never touched.
    const FirmwareBuffer other = buffer == FirmwareBuffer::Image128K ? FirmwareBuffer::Image256K : FirmwareBuffer::Image128K;
    FUZZ_CHECK(sameBytes(image.Bytes(other), earlierImage().Bytes(other)));
    FUZZ_CHECK(image.Bytes(buffer).size() == earlierImage().Bytes(buffer).size());
    (void)image.Version(buffer);
    return 0;
}
