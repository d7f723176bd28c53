// Intel HEX records read through the shared reader into buffers of the sizes its callers use:
// image and data areas (capacity = size, also above the 256 KiB window) and the firmware
// windows (sums required). Nothing lands outside the buffer or outside the span the reader
// reports; every line sequence ends in the end record or one refusal with its box; an image
// read whole is written again and reads back the same.
#include "FuzzSupport.h"

#include "chips/HexRecordReader.h"
#include "chips/ImageWriters.h"
#include "chips/RecordLines.h"
#include "chips/TextLineReader.h"
#include "support/RecordingSinks.h"

namespace tarvix::fuzz {
namespace {

struct Layout {
    std::size_t size;
    std::uint32_t capacity;
    RecordSums sums;
};

constexpr Layout kLayouts[] = {
    {0, 0, RecordSums::Ignored},
    {16, 16, RecordSums::Ignored},
    {0x100, 0x100, RecordSums::Ignored},
    {0x10000, 0x10000, RecordSums::Ignored},
    {0x10010, 0x10010, RecordSums::Ignored},
    {0x40010, 0x40010, RecordSums::Ignored}, // above the window: full addresses
    {0x100, 0x20000, RecordSums::Ignored},   // a capacity the buffer does not reach
    {0x20000, 0x08020000, RecordSums::Required},
    {0x40000, 0x08040000, RecordSums::Required},
};

std::vector<std::uint8_t> lines(std::span<const std::uint8_t> text)
{
    return {text.begin(), text.end()};
}

} // namespace
} // namespace tarvix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix;
    using namespace tarvix::fuzz;
    Input input(data, size);
    const Layout& layout = input.pick(kLayouts);
    const std::uint8_t fill = input.byte();
    const AtTextEnd atEnd = input.byte() & 1 ? AtTextEnd::Stop : AtTextEnd::HandEmptyLine;

    GuardedArea buffer(layout.size, fill);
    HexRecordReader reader(buffer.area(), layout.capacity, layout.sums);
    TextLineReader text(lines(input.rest()));
    test::RecordingMessageSink boxes;
    const RecordResult result = readRecordLines(text, reader, boxes, atEnd);

    FUZZ_CHECK(buffer.guardsIntact());
    FUZZ_CHECK(result != RecordResult::Unreadable);
    FUZZ_CHECK(result == RecordResult::End || isRefusal(result)
               || (atEnd == AtTextEnd::Stop && result == RecordResult::Continue));
    FUZZ_CHECK(boxes.shown.size() == (isRefusal(result) ? 1u : 0u));
    if (result != RecordResult::Continue)
        FUZZ_CHECK(reader.baseAddress() == 0);
    const auto area = buffer.area();
    const std::size_t low = reader.wroteData() ? reader.lowestWritten() : area.size();
    const std::size_t high = reader.wroteData() ? std::size_t{reader.highestWritten()} + 1 : area.size();
    FUZZ_CHECK(low <= high && high <= area.size());
    FUZZ_CHECK(allBytesAre(area.first(low), fill));
    FUZZ_CHECK(allBytesAre(area.subspan(high), fill));

    // A data area read whole is saved as Intel HEX and read again.
    if (result == RecordResult::End && layout.capacity == layout.size) {
        test::StringSink saved;
        FUZZ_CHECK(WriteHexFile(area, saved));
        GuardedArea again(layout.size, static_cast<std::uint8_t>(~fill));
        HexRecordReader rereader(again.area(), layout.capacity);
        TextLineReader savedLines(lines(std::span(reinterpret_cast<const std::uint8_t*>(saved.bytes.data()),
                                                  saved.bytes.size())));
        FUZZ_CHECK(readRecordLines(savedLines, rereader, boxes) == RecordResult::End);
        FUZZ_CHECK(sameBytes(again.area(), area));
        FUZZ_CHECK(again.guardsIntact());
    }
    return 0;
}
