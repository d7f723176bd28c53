#pragma once

#include <string_view>

namespace tarvix {

class IMessageSink;

// Outcome of one line handed to a record reader.
enum class RecordResult {
    Continue,        // line consumed, read on
    End,             // end record: the image is complete
    RefusedInvalid,  // not a record, or shorter than its fields
    RefusedRange,    // data outside the chip's flash or the buffer
    RefusedCapacity, // data beyond the words a word-addressed chip holds
    Unreadable,      // the file could not be read to its end; no box shown: the caller reports
                     // it as a file it cannot open
    // RISC-V images linked for the chip's flash window only.
    RefusedUnsupported, // data below the window: another chip's image
    RefusedSilently,    // an extended address of another window; the loader's log says why
};

inline constexpr std::string_view kInvalidHexText = "无效的HEX文件！";
inline constexpr std::string_view kHexRangeText = "Hex文件的长度超出了所选芯片的flash范围！";
inline constexpr std::string_view kHexCapacityText = "Hex文件的长度超出了所选芯片的容量！";
inline constexpr std::string_view kHexUnsupportedText = "当前芯片不支持该Hex文件，请重新选择！";
inline constexpr std::string_view kErrorCaption = "错误！";

// Every outcome that is not an image: a refused line, or a file that could not be read.
inline bool isRefusal(RecordResult result)
{
    return result == RecordResult::RefusedInvalid || result == RecordResult::RefusedRange
        || result == RecordResult::RefusedCapacity || result == RecordResult::RefusedUnsupported
        || result == RecordResult::RefusedSilently || result == RecordResult::Unreadable;
}

// Shows the fixed message box of a refused line ("错误！", OK; none for RefusedSilently);
// passes the result through.
RecordResult reportRecordResult(RecordResult result, IMessageSink& sink);

} // namespace tarvix
