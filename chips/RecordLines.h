#pragma once

#include "chips/RecordResult.h"
#include "chips/TextLineReader.h"

namespace tarvix {

// What a record-file loop does at the physical end of the text.
enum class AtTextEnd {
    HandEmptyLine, // image files: the empty line past the end is refused (no end record)
    Stop,          // firmware images: stop quietly, result Continue
};

// Feeds the lines of a text to a record reader (HexRecordReader, SRecordReader) until it
// reports the end record or refuses a line; a refusal shows its message box through sink.
// A file that cannot be read to its end gives Unreadable, without a box.
template <class Reader>
RecordResult readRecordLines(TextLineReader& lines, Reader& reader, IMessageSink& sink,
                             AtTextEnd atTextEnd = AtTextEnd::HandEmptyLine)
{
    std::string_view line;
    for (;;) {
        if (atTextEnd == AtTextEnd::Stop && lines.atEnd())
            return lines.readFailed() ? RecordResult::Unreadable : RecordResult::Continue;
        if (!lines.readLine(line) && lines.readFailed()) return RecordResult::Unreadable;
        const RecordResult result = reportRecordResult(reader.parseLine(line), sink);
        if (result != RecordResult::Continue) return result;
    }
}

} // namespace tarvix
