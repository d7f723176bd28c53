#include "hexview/core/HexGoTo.h"

#include <cstdio>
#include <cstring>

namespace HEXVIEW::INTERNAL {
namespace {

// A relative range starts at 1 unless it holds nothing but 0.
GoToRange Relative(std::uint64_t highest)
{
    return {highest != 0 ? 1U : 0U, highest};
}

std::u16string Ascii(const char* text)
{
    return std::u16string(text, text + std::strlen(text));
}

} // namespace

GoToRange GoToOffsetRange(GoToKind kind, const GoToData& d)
{
    if (d.size == 0)
        return {};
    switch (kind) {
    case GoToKind::Absolute: return {0, d.size - 1};
    case GoToKind::Forward: return Relative(d.caret < d.size ? d.size - d.caret - 1 : 0);
    case GoToKind::Backward: return Relative(d.caret);
    case GoToKind::FromEnd: return {d.size > 1 ? 1U : 0U, d.size - 1};
    }
    return {};
}

std::optional<GoToRange> GoToPageRange(GoToKind kind, const GoToData& d)
{
    if (d.pageCount == 0 || d.pageSize == 0 || d.size == 0)
        return std::nullopt;
    switch (kind) {
    case GoToKind::Absolute: return GoToRange{0, d.pageCount - 1};
    case GoToKind::Forward: return Relative(d.caret < d.size ? (d.size - 1 - d.caret) / d.pageSize : 0);
    case GoToKind::Backward: return Relative(d.caretPage);
    case GoToKind::FromEnd: return GoToRange{d.pageCount > 1 ? 1U : 0U, d.pageCount - 1};
    }
    return std::nullopt;
}

std::u16string FormatGoToRange(const GoToRange& range)
{
    char text[48];
    std::snprintf(text, sizeof text, "%llu-%llX", static_cast<unsigned long long>(range.lowest),
                  static_cast<unsigned long long>(range.highest));
    return Ascii(text);
}

std::u16string FormatGoToTotal(std::uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return Ascii(text);
}

std::optional<GoToJump> GoToTarget(GoToKind kind, bool pages, std::uint64_t number, const GoToData& d)
{
    const auto range = pages ? GoToPageRange(kind, d) : std::optional(GoToOffsetRange(kind, d));
    if (d.size == 0 || !range || number < range->lowest || number > range->highest
        || (number == 0 && kind != GoToKind::Absolute))
        return std::nullopt;
    // Inside its range a distance never passes the data, so nothing below wraps.
    const std::uint64_t distance = number * (pages ? d.pageSize : 1);
    switch (kind) {
    case GoToKind::Absolute: return GoToJump{distance, distance, 0};
    case GoToKind::Forward: return GoToJump{d.caret + distance, distance, 1};
    case GoToKind::Backward: return GoToJump{d.caret - distance, distance, -1};
    case GoToKind::FromEnd: return GoToJump{d.size - distance - 1, distance, 0};
    }
    return std::nullopt;
}

std::optional<std::uint64_t> RepeatTarget(std::uint64_t from, std::uint64_t distance, int direction, bool forward,
                                          std::uint64_t size)
{
    if (direction == 0 || from >= size)
        return std::nullopt;
    if (forward == (direction > 0)) {
        if (distance >= size - from)
            return std::nullopt;
        return from + distance;
    }
    if (distance > from)
        return std::nullopt;
    return from - distance;
}

} // namespace HEXVIEW::INTERNAL
