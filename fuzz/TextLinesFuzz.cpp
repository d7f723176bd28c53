// The text-line reader over text in memory and over a file read through buffers of any size,
// down to one byte: both hand out the same lines, no line holds a line feed, and the lines with
// their line ends make up the text again.
#include "FuzzSupport.h"

#include "chips/TextLineReader.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix;
    using namespace tarvix::fuzz;
    Input input(data, size);
    const std::size_t bufferSize = 1 + input.byte() % 64;
    const auto text = input.rest();

    TextLineReader memory(std::vector<std::uint8_t>(text.begin(), text.end()));
    auto file = ReadOnlyFile::open(scratchFile("lines.txt", text));
    FUZZ_CHECK(file.has_value());
    TextLineReader buffered(std::move(*file), bufferSize);

    std::string rebuilt;
    std::string_view fromMemory;
    std::string_view fromFile;
    for (;;) {
        const bool more = memory.readLine(fromMemory);
        FUZZ_CHECK(buffered.readLine(fromFile) == more);
        FUZZ_CHECK(fromMemory == fromFile);
        FUZZ_CHECK(memory.atEnd() == buffered.atEnd());
        if (!more) {
            FUZZ_CHECK(fromMemory.empty());
            break;
        }
        FUZZ_CHECK(fromMemory.find('\n') == std::string_view::npos);
        rebuilt += fromMemory;
        // What the reader dropped from the end of the line: LF, CR LF, or nothing at the end.
        const std::size_t at = rebuilt.size();
        if (at < text.size() && text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            rebuilt += "\r\n";
        else if (at < text.size() && text[at] == '\r' && at + 1 == text.size())
            rebuilt += "\r";
        else if (at < text.size())
            rebuilt += '\n';
    }
    FUZZ_CHECK(rebuilt == Input::text(text));
    FUZZ_CHECK(!memory.readFailed() && !buffered.readFailed());
    // Past the end it stays at the end.
    FUZZ_CHECK(!memory.readLine(fromMemory) && fromMemory.empty());
    return 0;
}
