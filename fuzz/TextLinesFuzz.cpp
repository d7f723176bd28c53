// The text-line reader over text in memory and over a file read through buffers of any size,
// down to one byte: both hand out the same lines until the file's reader meets a line longer
// than its buffer (its line break not counted), which it reports and reads no further (text in
// memory has no such limit); no line holds a line feed, and the lines with their line ends make up the text again.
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
    const std::string_view whole = Input::text(text);

    TextLineReader memory(std::vector<std::uint8_t>(text.begin(), text.end()));
    auto file = ReadOnlyFile::open(scratchFile("lines.txt", text));
    FUZZ_CHECK(file.has_value());
    TextLineReader buffered(std::move(*file), bufferSize);

    std::string rebuilt;
    std::string_view fromMemory;
    std::string_view fromFile;
    for (;;) {
        const bool more = memory.readLine(fromMemory);
        const bool fileMore = buffered.readLine(fromFile);
        // The line's own bytes, its line break not counted.
        const std::size_t bytes = more ? fromMemory.size() : 0;
        if (buffered.lineTooLong()) {
            FUZZ_CHECK(more && !fileMore && fromFile.empty());
            FUZZ_CHECK(bytes > bufferSize);
            FUZZ_CHECK(buffered.atEnd() && !buffered.readFailed());
            FUZZ_CHECK(!buffered.readLine(fromFile) && fromFile.empty());
            FUZZ_CHECK(!memory.lineTooLong());
            return 0;
        }
        FUZZ_CHECK(bytes <= bufferSize);
        FUZZ_CHECK(fileMore == more);
        FUZZ_CHECK(fromMemory == fromFile);
        FUZZ_CHECK(memory.atEnd() == buffered.atEnd());
        if (!more) {
            FUZZ_CHECK(fromMemory.empty());
            break;
        }
        FUZZ_CHECK(fromMemory.find('\n') == std::string_view::npos);
        rebuilt += fromMemory;
        // What the reader dropped from the end of the line: LF, CR LF, or nothing at the end.
        const std::size_t end = rebuilt.size();
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            rebuilt += "\r\n";
        else if (end < text.size() && text[end] == '\r' && end + 1 == text.size())
            rebuilt += "\r";
        else if (end < text.size())
            rebuilt += '\n';
    }
    FUZZ_CHECK(rebuilt == whole);
    FUZZ_CHECK(!memory.readFailed() && !buffered.readFailed());
    FUZZ_CHECK(!memory.lineTooLong() && !buffered.lineTooLong());
    // Past the end it stays at the end.
    FUZZ_CHECK(!memory.readLine(fromMemory) && fromMemory.empty());
    return 0;
}
