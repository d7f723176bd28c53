#include "chips/RecordResult.h"

#include "chips/IMessageSink.h"

namespace tarvix {

RecordResult reportRecordResult(RecordResult result, IMessageSink& sink)
{
    if (result == RecordResult::RefusedInvalid)
        sink.message(kInvalidHexText, kErrorCaption, kMessageOk);
    else if (result == RecordResult::RefusedRange)
        sink.message(kHexRangeText, kErrorCaption, kMessageOk);
    else if (result == RecordResult::RefusedCapacity)
        sink.message(kHexCapacityText, kErrorCaption, kMessageOk);
    else if (result == RecordResult::RefusedUnsupported)
        sink.message(kHexUnsupportedText, kErrorCaption, kMessageOk);
    return result;
}

} // namespace tarvix
