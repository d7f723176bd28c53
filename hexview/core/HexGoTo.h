#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The go-to dialog without its window: the numbers each kind of jump allows, where a jump goes,
// and the repeat of the last relative jump.
namespace HEXVIEW::INTERNAL {

enum class GoToKind : std::uint8_t { Absolute = 0, Forward, Backward, FromEnd };

// The view as a jump sees it. pageCount and caretPage are 0 when the data has no pages.
struct GoToData {
    std::uint64_t size{};
    std::uint64_t caret{};
    std::uint64_t pageCount{};
    std::uint64_t caretPage{};
    std::uint32_t pageSize{};
};

struct GoToRange {
    std::uint64_t lowest{};
    std::uint64_t highest{};
    bool operator==(const GoToRange&) const = default;
};

// The numbers of bytes a kind allows.
[[nodiscard]] GoToRange GoToOffsetRange(GoToKind kind, const GoToData& d);
// The numbers of pages a kind allows; nothing without pages. A forward jump stops at the last
// byte even when the last page is short.
[[nodiscard]] std::optional<GoToRange> GoToPageRange(GoToKind kind, const GoToData& d);

// "lowest-HIGHEST": the lowest in decimal, the highest in hex.
[[nodiscard]] std::u16string FormatGoToRange(const GoToRange& range);
// "0x" and hex digits.
[[nodiscard]] std::u16string FormatGoToTotal(std::uint64_t value);

struct GoToJump {
    std::uint64_t target{};
    std::uint64_t distance{}; // bytes from the caret, for a repeat
    int direction{};          // 1 forward, -1 backward from the caret, 0 for the other kinds
    bool operator==(const GoToJump&) const = default;
};

// Where a number of bytes (or of pages) takes the caret; nothing when the number is outside
// the kind's range, is 0 for a relative kind, or counts pages the data does not have.
[[nodiscard]] std::optional<GoToJump> GoToTarget(GoToKind kind, bool pages, std::uint64_t number, const GoToData& d);

// The last jump again from where it went (`from`), forward or back by its distance; nothing
// when that would leave the data or no relative jump was made.
[[nodiscard]] std::optional<std::uint64_t> RepeatTarget(std::uint64_t from, std::uint64_t distance, int direction,
                                                        bool forward, std::uint64_t size);

} // namespace HEXVIEW::INTERNAL
