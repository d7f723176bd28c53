#pragma once

#include <cstdint>

namespace HEXVIEW::INTERNAL {

// What a print covers.
enum class HexPrintRange : std::uint8_t { All, Pages, Selection };

// The lines a print puts on paper: lineCount lines from firstLine, linesPerPage on each of the
// pages (the last page may hold fewer). A view without data prints one page with no lines.
struct HexPrintPlan {
    std::uint64_t firstLine{};
    std::uint64_t lineCount{};
    std::uint64_t linesPerPage{};
    std::uint64_t pages{};

    bool operator==(const HexPrintPlan&) const = default;
};

// Pages the whole data fills: every line, the partial last one included, and at least one page.
[[nodiscard]] std::uint64_t PrintPageCount(std::uint64_t dataSize, std::uint32_t cap, std::uint64_t linesPerPage);

struct HexPrintRequest {
    HexPrintRange range{HexPrintRange::All};
    std::uint64_t fromPage{1};  // page numbers count from 1
    std::uint64_t toPage{1};
    std::uint64_t selFirst{};   // first and last selected offsets
    std::uint64_t selLast{};
};

// The plan of a print; nothing is printed (no pages) when a page holds no line or the page range
// starts past the last page.
[[nodiscard]] HexPrintPlan PlanPrint(const HexPrintRequest& req, std::uint64_t dataSize, std::uint32_t cap,
                                     std::uint64_t linesPerPage);

} // namespace HEXVIEW::INTERNAL
