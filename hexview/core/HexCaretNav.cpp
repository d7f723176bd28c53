#include "hexview/core/HexCaretNav.h"

#include <algorithm>

namespace HEXVIEW::INTERNAL {

std::optional<HexCaretPos> StepCaret(CaretStep step, HexCaretPos from, bool writable, std::uint32_t cap,
                                     std::uint64_t dataSize)
{
    if (dataSize == 0 || cap == 0)
        return std::nullopt;
    const std::uint64_t last = dataSize - 1;
    const std::uint64_t at = from.offset;
    switch (step) {
    case CaretStep::Left:
        if (writable && !from.high)
            return HexCaretPos{at, true};
        if (at == 0)
            return std::nullopt;
        return HexCaretPos{at - 1, writable ? false : from.high};
    case CaretStep::Right:
        if (at >= last)
            return HexCaretPos{last, writable ? false : from.high};
        if (!writable)
            return HexCaretPos{at + 1, from.high};
        return from.high ? HexCaretPos{at, false} : HexCaretPos{at + 1, true};
    case CaretStep::Up:
        return HexCaretPos{at >= cap ? at - cap : at, from.high};
    case CaretStep::Down:
        return HexCaretPos{(at < dataSize && dataSize - at > cap) ? at + cap : at, from.high};
    }
    return std::nullopt;
}

std::optional<std::uint64_t> NavTarget(NavJump jump, std::uint64_t caret, std::uint32_t cap, std::uint32_t pageSize,
                                       std::uint64_t dataSize)
{
    if (dataSize == 0 || cap == 0)
        return std::nullopt;
    const std::uint64_t last = dataSize - 1;
    // Last byte of the block of the given size that holds the caret, cut at the data end.
    const auto blockEnd = [&](std::uint64_t block) {
        const std::uint64_t begin = caret - caret % block;
        return begin > last || last - begin < block ? last : begin + block - 1;
    };
    switch (jump) {
    case NavJump::DataBeg: return 0;
    case NavJump::DataEnd: return last;
    case NavJump::LineBeg: return std::min(caret - caret % cap, last);
    case NavJump::LineEnd: return blockEnd(cap);
    case NavJump::PageBeg:
        if (pageSize == 0)
            return std::nullopt;
        return std::min(caret - caret % pageSize, last);
    case NavJump::PageEnd:
        if (pageSize == 0)
            return std::nullopt;
        return blockEnd(pageSize);
    }
    return std::nullopt;
}

} // namespace HEXVIEW::INTERNAL
