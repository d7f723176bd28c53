// Data-area (EEPROM) files of each format on areas of the sizes chips have, above the 256 KiB
// HEX address window included. Reading: nothing lands outside the area, a refused file or one
// of unknown type leaves it as it was with one box, and an area read whole is saved and reads
// back the same. Round trip: any area saved in any format reads back as it
// was written.
#include "FuzzSupport.h"

#include "app/DataAreaFile.h"
#include "support/RecordingSinks.h"

namespace tarvix::fuzz {
namespace {

constexpr const char* kNames[] = {"data.bin", "data.txt", "data.hex", "DATA.BIN", "data.Txt", "data.HEX", "data.dat"};
constexpr std::size_t kSizes[] = {0, 1, 16, 17, 128, 256, 0x1000, 0x10000, 0x10011, 0x40010};

bool knownType(const std::string& name)
{
    return !name.ends_with(".dat");
}

} // namespace
} // namespace tarvix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix;
    using namespace tarvix::fuzz;
    Input input(data, size);
    const std::string name = input.pick(kNames);
    const std::size_t areaSize = input.pick(kSizes);
    const bool roundTrip = input.byte() & 1;
    const std::uint8_t fill = input.byte();
    const auto path = scratch().path() / name;
    test::RecordingMessageSink boxes;

    if (roundTrip) {
        if (!knownType(name)) return 0;
        // The area holds the rest of the input over and over.
        GuardedArea written(areaSize, fill);
        const auto area = written.area();
        const auto pattern = input.rest().first(std::min(input.rest().size(), area.size()));
        if (!pattern.empty()) std::memcpy(area.data(), pattern.data(), pattern.size());
        for (std::size_t done = pattern.size(); done != 0 && done < area.size(); done *= 2)
            std::memcpy(area.data() + done, area.data(), std::min(done, area.size() - done));
        FUZZ_CHECK(WriteDataAreaFile(path, written.area()));
        GuardedArea read(areaSize, static_cast<std::uint8_t>(~fill));
        FUZZ_CHECK(ReadDataAreaFile(path, read.area(), boxes));
        FUZZ_CHECK(boxes.shown.empty());
        FUZZ_CHECK(sameBytes(read.area(), written.area()));
        FUZZ_CHECK(read.guardsIntact());
        return 0;
    }

    scratchFile(name, input.rest());
    GuardedArea area(areaSize, fill);
    const bool loaded = ReadDataAreaFile(path, area.area(), boxes);
    FUZZ_CHECK(area.guardsIntact());
    FUZZ_CHECK(boxes.shown.size() == (loaded ? 0u : 1u));
    if (!knownType(name)) FUZZ_CHECK(!loaded);
    if (!loaded) {
        FUZZ_CHECK(allBytesAre(area.area(), fill));
        return 0;
    }
    FUZZ_CHECK(WriteDataAreaFile(path, area.area()));
    GuardedArea again(areaSize, static_cast<std::uint8_t>(~fill));
    FUZZ_CHECK(ReadDataAreaFile(path, again.area(), boxes));
    FUZZ_CHECK(sameBytes(again.area(), area.area()));
    return 0;
}
