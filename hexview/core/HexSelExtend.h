#pragma once

#include <cstdint>
#include <optional>

namespace HEXVIEW::INTERNAL {

enum class SelStep : std::uint8_t { Left, Right, Up, Down };

// Where one selection-extension step starts from.
struct SelExtendFrom {
    bool hasSelection{false};
    std::uint64_t selStart{};  // first selected offset
    std::uint64_t selSize{};   // selected byte count
    std::uint64_t selLast{};   // last selected offset
    std::uint64_t anchor{};
    std::uint64_t caret{};
    std::uint32_t cap{16};
    std::uint64_t dataSize{};
};

// What the step makes of it: the new one-region selection and anchor (the caret goes to the
// new start), and the old and new moving edge used to keep the view scrolled.
struct SelExtendTo {
    std::uint64_t start{};
    std::uint64_t size{};
    std::uint64_t anchor{};
    std::uint64_t oldEdge{};
    std::uint64_t newEdge{};
};

// One step of Shift+arrow selection; nothing when the step would change nothing (the
// selection would lose its last byte, or it starts at or past the data end).
// Without a selection the step works from the caret: the anchor is the caret.
[[nodiscard]] std::optional<SelExtendTo> ExtendSelection(SelStep step, const SelExtendFrom& from);

} // namespace HEXVIEW::INTERNAL
