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
// A line longer than the text's buffer, far longer than any record, is no record: it is
// refused as RefusedInvalid, with its box, before any more of the file is read. A file that
// cannot be read to its end gives Unreadable, without a box.
template <class Reader>
RecordResult readRecordLines(TextLineReader& lines, Reader& reader, IMessageSink& sink,
                             AtTextEnd atTextEnd = AtTextEnd::HandEmptyLine)
{
    std::string_view line;
    for (;;) {
        if (atTextEnd == AtTextEnd::Stop && lines.atEnd())
            return lines.readFailed() ? RecordResult::Unreadable : RecordResult::Continue;
        if (!lines.readLine(line)) {
            if (lines.readFailed()) return RecordResult::Unreadable;
            // Refused here, not by the reader: the part of the line that was read may look
            // like a record to a reader that ignores what follows the record's fields.
            if (lines.lineTooLong()) return reportRecordResult(RecordResult::RefusedInvalid, sink);
        }
        const RecordResult result = reportRecordResult(reader.parseLine(line), sink);
        if (result != RecordResult::Continue) return result;
    }
}

} // namespace tarvix
