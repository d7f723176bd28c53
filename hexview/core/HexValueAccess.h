#pragma once

#include "hexview/core/HexDataAccess.h"
#include "hexview/core/HexTypes.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

// Typed values at a data offset of a view: any object with IHexView's GetDataSpan, GetDataSize
// and ModifyBytes. Values are in memory (host) order; callers with a big-endian option swap
// them with SwapByteOrder themselves.
namespace HEXVIEW {

template <class T>
concept HexValue = std::is_trivially_copyable_v<T>
    && (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8 || sizeof(T) == 16);

// The value at the offset, or nothing when the data does not hold all of its bytes there.
template <HexValue T, class View>
[[nodiscard]] std::optional<T> ReadValue(const View& view, std::uint64_t offset)
{
    const SpanByte span = view.GetDataSpan({offset, sizeof(T), 0});
    if (span.size() < sizeof(T))
        return std::nullopt;
    T value;
    std::memcpy(&value, span.data(), sizeof(T));
    return value;
}

// Writes bytes at the offset as one write-once modification (with its undo record, change mark
// and notification). False, with nothing written, when they do not fit the data or the view
// refuses the write.
template <class View>
bool WriteBytes(View& view, std::uint64_t offset, SpanCByte bytes)
{
    if (bytes.empty() || !INTERNAL::FitsInside(offset, bytes.size(), view.GetDataSize()))
        return false;
    HEXMODIFYREQ req;
    req.mode = ModifyMode::WriteOnce;
    req.data = bytes;
    req.regions = {{offset, bytes.size(), 0}};
    return view.ModifyBytes(req);
}

// Writes the value's bytes at the offset, as WriteBytes does.
template <HexValue T, class View>
bool WriteValue(View& view, std::uint64_t offset, const T& value)
{
    return WriteBytes(view, offset, SpanCByte(reinterpret_cast<const std::uint8_t*>(&value), sizeof(T)));
}

} // namespace HEXVIEW
