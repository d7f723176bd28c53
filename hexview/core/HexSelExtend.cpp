#include "hexview/core/HexSelExtend.h"

#include <algorithm>
#include <limits>

namespace HEXVIEW::INTERNAL {
namespace {

std::uint64_t Add(std::uint64_t a, std::uint64_t b)
{
    constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
    return a > kMax - b ? kMax : a + b;
}

std::uint64_t Sub(std::uint64_t a, std::uint64_t b)
{
    return a > b ? a - b : 0;
}

SelExtendTo Step(SelStep step, std::uint64_t S, std::uint64_t N, std::uint64_t A, std::uint64_t C, bool& none)
{
    const std::uint64_t last = Sub(Add(S, N), 1); // S + N - 1
    switch (step) {
    case SelStep::Right:
        if (S == A)
            return {A, Add(N, 1), A, last, Add(S, N)};
        return {Add(S, 1), Sub(N, 1), A, S, Add(S, 1)};
    case SelStep::Left:
        if (S == A && N > 1)
            return {A, N - 1, A, last, Sub(last, 1)};
        if (S > 0)
            return {S - 1, Add(N, 1), A, S, S - 1};
        return {0, N, A, 1, 0};
    case SelStep::Down:
        if (S == A)
            return {A, Add(N, C), A, last, Add(last, C)};
        if (S < A && N <= C)
            return {A, 1, A, S, Add(S, C)};
        if (S < A)
            return {Add(S, C), N - C, A, S, Add(S, C)};
        none = true;
        return {};
    case SelStep::Up:
        if (S >= A) {
            if (N < 2)
                return A < C ? SelExtendTo{0, Add(S, N), A, last, Sub(last, C)}
                             : SelExtendTo{A - C, Add(C, N), A, last, Sub(last, C)};
            if (N <= C)
                return {A, 1, A, last, Sub(last, C)};
            return {A, N - C, A, last, Sub(last, C)};
        }
        if (S < C)
            return {0, Add(N, S), A, S, S};
        return {S - C, Add(N, C), A, S, S - C};
    }
    none = true;
    return {};
}

} // namespace

std::optional<SelExtendTo> ExtendSelection(SelStep step, const SelExtendFrom& from)
{
    // Without a selection the caret is where the user is: it anchors the step.
    const std::uint64_t S = from.hasSelection ? from.selStart : from.caret;
    const std::uint64_t N = from.hasSelection ? from.selSize : 1;
    const std::uint64_t A = from.hasSelection ? from.anchor : from.caret;
    const std::uint64_t last = from.hasSelection ? from.selLast : from.caret;

    SelExtendTo to{from.caret, 1, from.caret, from.caret, from.caret};
    if (from.caret == A || from.caret == S || from.caret == last) {
        bool none = false;
        to = Step(step, S, N, A, from.cap, none);
        if (none)
            return std::nullopt;
    }
    if (step == SelStep::Right || step == SelStep::Down) {
        if (to.start >= from.dataSize)
            return std::nullopt;
        to.size = std::min(to.size, from.dataSize - to.start);
    }
    if (to.size == 0)
        return std::nullopt;
    return to;
}

} // namespace HEXVIEW::INTERNAL
