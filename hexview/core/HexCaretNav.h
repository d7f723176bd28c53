#pragma once

#include <cstdint>
#include <optional>

namespace HEXVIEW::INTERNAL {

// The caret: a byte and which of its two hex digits.
struct HexCaretPos {
    std::uint64_t offset{};
    bool high{true};
    bool operator==(const HexCaretPos&) const = default;
};

enum class CaretStep : std::uint8_t { Left, Right, Up, Down };

// Where one arrow step puts the caret. Writable data steps by digits, read-only data by bytes
// (keeping the digit). Nothing when the step has nowhere to go and the caret must not be touched
// (left from the first digit); a step that only stays in place gives the same position.
[[nodiscard]] std::optional<HexCaretPos> StepCaret(CaretStep step, HexCaretPos from, bool writable,
                                                   std::uint32_t cap, std::uint64_t dataSize);

enum class NavJump : std::uint8_t { DataBeg, DataEnd, LineBeg, LineEnd, PageBeg, PageEnd };

// The byte a navigation jump goes to from the caret, cut at the last byte; nothing without data,
// and for the page jumps without pages.
[[nodiscard]] std::optional<std::uint64_t> NavTarget(NavJump jump, std::uint64_t caret, std::uint32_t cap,
                                                     std::uint32_t pageSize, std::uint64_t dataSize);

} // namespace HEXVIEW::INTERNAL
