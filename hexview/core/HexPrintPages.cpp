#include "hexview/core/HexPrintPages.h"

#include <algorithm>

namespace HEXVIEW::INTERNAL {
namespace {

std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b)
{
    return a / b + (a % b != 0 ? 1 : 0);
}

} // namespace

std::uint64_t PrintPageCount(std::uint64_t dataSize, std::uint32_t cap, std::uint64_t linesPerPage)
{
    if (cap == 0 || linesPerPage == 0)
        return 0;
    return std::max<std::uint64_t>(CeilDiv(CeilDiv(dataSize, cap), linesPerPage), 1);
}

HexPrintPlan PlanPrint(const HexPrintRequest& req, std::uint64_t dataSize, std::uint32_t cap,
                       std::uint64_t linesPerPage)
{
    HexPrintPlan plan;
    plan.linesPerPage = linesPerPage;
    if (cap == 0 || linesPerPage == 0)
        return plan;
    const std::uint64_t totalLines = CeilDiv(dataSize, cap);
    switch (req.range) {
    case HexPrintRange::All:
        plan.lineCount = totalLines;
        plan.pages = PrintPageCount(dataSize, cap, linesPerPage);
        break;
    case HexPrintRange::Pages: {
        const std::uint64_t pageCount = PrintPageCount(dataSize, cap, linesPerPage);
        const std::uint64_t first = req.fromPage > 0 ? req.fromPage - 1 : 0;
        const std::uint64_t last = std::min(req.toPage, pageCount);
        if (first >= last)
            break;
        plan.pages = last - first;
        plan.firstLine = first * linesPerPage;
        plan.lineCount = std::min(totalLines - std::min(totalLines, plan.firstLine), plan.pages * linesPerPage);
        break;
    }
    case HexPrintRange::Selection:
        if (req.selLast < req.selFirst || req.selFirst >= dataSize)
            break;
        plan.firstLine = req.selFirst / cap;
        plan.lineCount = std::min(req.selLast, dataSize - 1) / cap - plan.firstLine + 1;
        plan.pages = CeilDiv(plan.lineCount, linesPerPage);
        break;
    }
    return plan;
}

} // namespace HEXVIEW::INTERNAL
