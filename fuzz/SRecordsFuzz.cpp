// Motorola S-record lines read into program buffers mapped at a base address, as the ABOV family
// reads them (0xE000) and at the bottom and top of the 16-bit space. No byte lands outside the
// buffer or below its base; every line sequence ends in S9 or one refusal with its box.
#include "FuzzSupport.h"

#include "chips/RecordLines.h"
#include "chips/SRecordReader.h"
#include "chips/TextLineReader.h"
#include "support/RecordingSinks.h"

namespace tarvix::fuzz {
namespace {

struct Layout {
    std::size_t size;
    std::uint32_t base;
};

constexpr Layout kLayouts[] = {
    {0x2000, 0xE000}, {0x1000, 0xE000}, {0, 0xE000}, {0x10, 0xFFF0}, {0x100, 0}, {0x10000, 0},
};

} // namespace
} // namespace tarvix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix;
    using namespace tarvix::fuzz;
    Input input(data, size);
    const Layout& layout = input.pick(kLayouts);
    const std::uint8_t fill = input.byte();

    GuardedArea buffer(layout.size, fill);
    const SRecordReader reader(buffer.area(), layout.base);
    TextLineReader text(std::vector<std::uint8_t>(input.rest().begin(), input.rest().end()));
    test::RecordingMessageSink boxes;
    const RecordResult result = readRecordLines(text, reader, boxes);

    FUZZ_CHECK(buffer.guardsIntact());
    FUZZ_CHECK(result == RecordResult::End || result == RecordResult::RefusedInvalid
               || result == RecordResult::RefusedRange);
    FUZZ_CHECK(boxes.shown.size() == (result == RecordResult::End ? 0u : 1u));
    return 0;
}
