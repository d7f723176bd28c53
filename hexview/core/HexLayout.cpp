#include "hexview/core/HexLayout.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>

namespace HEXVIEW::INTERNAL {
namespace {

constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();

std::uint64_t SatMul(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t r{};
    return __builtin_mul_overflow(a, b, &r) ? kU64Max : r;
}

std::uint64_t SatAdd(std::uint64_t a, std::uint64_t b)
{
    return a > kU64Max - b ? kU64Max : a + b;
}

// Scroll positions beyond what a signed pixel can hold cannot be on screen anyway.
std::int64_t ToSigned(std::uint64_t v)
{
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 4);
    return static_cast<std::int64_t>(std::min(v, kMax));
}

int DigitsOf(std::uint64_t v, unsigned base)
{
    int n = 1;
    while (v >= base) {
        v /= base;
        ++n;
    }
    return n;
}

} // namespace

int HexLayout::OffsetDigits(std::uint64_t dataSize, bool hex)
{
    struct Row { std::uint64_t upTo; int hex; int dec; };
    static constexpr Row kRows[] = {
        {0xFFFFFFFFULL, 5, 10},
        {0xFFFFFFFFFFULL, 10, 13},
        {0xFFFFFFFFFFFFULL, 12, 15},
        {0xFFFFFFFFFFFFFFULL, 14, 17},
        {kU64Max, 16, 19},
    };
    const auto row = std::find_if(std::begin(kRows), std::end(kRows),
                                  [dataSize](const Row& r) { return dataSize <= r.upTo; });
    const int table = hex ? row->hex : row->dec;
    // The largest offset must fit whole: 0x123450 is never drawn as "12345".
    const int needed = dataSize == 0 ? 1 : DigitsOf(dataSize - 1, hex ? 16 : 10);
    return std::max(table, needed);
}

void HexLayout::Recalc(const HexFontMetrics& fm, const HexLayoutParams& p)
{
    m_p = p;
    m_p.cap = std::max<std::uint32_t>(m_p.cap, 1);
    m_p.group = std::max<std::uint8_t>(m_p.group, 1);
    m_cw = std::max(fm.cw, 1);
    m_lh = std::max(fm.lh, 1);
    const int sh = std::max(fm.sh, 0);
    m_statusHeight = m_p.statusBar ? sh + sh / 3 : 0;
    m_offsetDigits = OffsetDigits(m_p.dataSize, m_p.offsetHex);
    m_offsetColEnd = (m_offsetDigits + 2) * m_cw;

    // The lines end with their last cell and its gap: this view draws no text column, so no
    // width is kept for one. Capacity 100 in groups of 8 ends with a group of 4, which counts.
    const auto groups = static_cast<int>(m_p.cap / m_p.group);
    const auto rest = static_cast<int>(m_p.cap % m_p.group);
    const int partGroup = rest > 0 ? rest * CellWidth() + GroupGap() : 0;
    m_hexEnd = m_offsetColEnd + groups * GroupWidth() + partGroup + m_cw + MiddleGap() + 1;
    m_headerHeight = static_cast<int>(std::lround(m_lh * 1.5));
    UpdateClientSize(m_clientHeight, m_clientWidth);
}

void HexLayout::UpdateClientSize(int height, int width)
{
    m_clientHeight = height;
    m_clientWidth = width;
    const int rest = (height - m_headerHeight - StatusStrip()) % m_lh;
    m_dataBottom = height - StatusStrip() - rest;
}

std::uint64_t HexLayout::VerticalTotal() const
{
    const std::uint64_t lines = SatAdd(m_p.dataSize / m_p.cap, m_p.dataSize % m_p.cap == 0 ? 1 : 2);
    const auto fixed = static_cast<std::uint64_t>(std::max(DataTop() + StatusStrip(), 0));
    return SatAdd(fixed, SatMul(lines, static_cast<std::uint64_t>(m_lh)));
}

std::uint64_t HexLayout::PageStep(double ratio, bool ratioInLines) const
{
    const auto lh = static_cast<std::uint64_t>(m_lh);
    double step = ratioInLines ? std::trunc(ratio) * m_lh : std::max(DataHeight(), 0) * ratio;
    if (!(step >= 0.0)) // negative or not a number
        step = 0.0;
    const auto whole = step >= 1.8e19 ? kU64Max : static_cast<std::uint64_t>(step);
    return std::max(whole, lh);
}

std::uint64_t HexLayout::BottomLine(std::uint64_t vpos) const
{
    if (m_p.dataSize == 0)
        return 0;
    const std::uint64_t first = FirstVisibleLine(vpos);
    const int n = DataHeight() / m_lh;
    const std::uint64_t last = n > 0 ? SatAdd(first, static_cast<std::uint64_t>(n - 1)) : first;
    const std::uint64_t whole = m_p.dataSize / m_p.cap;
    if (last < whole)
        return last;
    return m_p.dataSize % m_p.cap == 0 ? whole - 1 : whole;
}

std::uint64_t HexLayout::VisibleLineCount(std::uint64_t vpos) const
{
    if (m_p.dataSize == 0)
        return 0;
    const auto first = FirstVisibleLine(vpos);
    const auto bottom = BottomLine(vpos);
    return bottom >= first ? bottom - first + 1 : 0;
}

std::int64_t HexLayout::ColumnX(std::uint32_t col) const
{
    return std::int64_t{col} * CellWidth() + std::int64_t{col / m_p.group} * GroupGap()
        + (col >= Half() ? MiddleGap() : 0);
}

HexPoint HexLayout::OffsetToHexPoint(std::uint64_t offset, std::uint64_t vpos, std::uint64_t hpos) const
{
    const auto col = static_cast<std::uint32_t>(offset % m_p.cap);
    const std::uint64_t line = offset / m_p.cap;
    const std::uint64_t first = FirstVisibleLine(vpos);
    // Lines further away than this are off screen whatever their exact distance.
    constexpr std::uint64_t kFar = std::uint64_t{1} << 40;
    const std::int64_t lines = line >= first ? static_cast<std::int64_t>(std::min(line - first, kFar))
                                             : -static_cast<std::int64_t>(std::min(first - line, kFar));
    return {HexStart() + ColumnX(col) - ToSigned(hpos), DataTop() + lines * m_lh};
}

std::optional<HEXHITRESULT> HexLayout::HitTest(int x, int y, std::uint64_t vpos, std::uint64_t hpos) const
{
    const std::int64_t xa = std::int64_t{x} + ToSigned(hpos);
    // y equal to the data bottom belongs to the line below the last visible one.
    if (xa < HexStart() || xa >= HexEnd() || y < DataTop() || y >= DataBottom())
        return std::nullopt;

    const std::uint32_t g = m_p.group;
    std::int64_t extra = 0;
    for (std::uint32_t i = 0; i < m_p.cap; ++i) {
        if (i > 0 && i % g == 0) {
            extra += GroupGap();
            if (g == 1 && i == Half())
                extra += MiddleGap();
        }
        const std::int64_t start = std::int64_t{i} * CellWidth() + HexStart() + extra;
        const std::int64_t end = start + CellWidth() + ((i + 1) % g == 0 ? GroupGap() : 0)
            + ((g == 1 && i + 1 == Half()) ? MiddleGap() : 0);
        if (xa >= end)
            continue;
        const auto line = SatAdd(FirstVisibleLine(vpos), static_cast<std::uint64_t>((y - DataTop()) / m_lh));
        const auto offset = SatAdd(SatMul(line, m_p.cap), i);
        if (offset >= m_p.dataSize)
            return std::nullopt;
        return HEXHITRESULT{offset, false, xa - start < m_cw};
    }
    return std::nullopt;
}

HEXVISIBILITY HexLayout::OffsetVisibility(std::uint64_t offset, std::uint64_t vpos, std::uint64_t hpos) const
{
    const std::uint64_t first = SatMul(FirstVisibleLine(vpos), m_p.cap);
    const std::uint64_t end = SatMul(SatAdd(BottomLine(vpos), 1), m_p.cap);
    HEXVISIBILITY vis{0, 0};
    vis.vert = offset < first ? -1 : (offset >= end ? 1 : 0);
    const std::int64_t x = OffsetToHexPoint(offset, vpos, hpos).x;
    vis.horz = x < 0 ? -1 : (x >= m_clientWidth - CellWidth() ? 1 : 0);
    return vis;
}

std::uint64_t HexLayout::ScrollTargetVert(std::uint64_t offset, int mode, std::uint64_t vpos) const
{
    const auto lh = static_cast<std::uint64_t>(m_lh);
    const std::uint64_t y = SatMul(offset / m_p.cap, lh);
    switch (mode) {
    case -1:
        return y;
    case 0: {
        const auto half = static_cast<std::uint64_t>(std::max(DataHeight(), 0) / 2);
        return y > half ? (y - half) - (y - half) % lh : 0;
    }
    case 1: {
        const std::uint64_t shown = SatMul(BottomLine(vpos) - std::min(BottomLine(vpos), FirstVisibleLine(vpos)), lh);
        return y > shown ? y - shown : 0;
    }
    default:
        return 0;
    }
}

std::uint64_t HexLayout::ScrollTargetHorz(std::uint64_t offset) const
{
    return static_cast<std::uint64_t>(ColumnX(static_cast<std::uint32_t>(offset % m_p.cap)));
}

std::optional<std::uint64_t> HexLayout::EnsureVisibleHorzTarget(std::uint64_t offset, std::uint64_t vpos,
                                                                std::uint64_t hpos) const
{
    const std::int64_t x = OffsetToHexPoint(offset, vpos, hpos).x;
    const std::int64_t w = m_clientWidth - CellWidth();
    std::int64_t delta = 0;
    if (x >= w)
        delta = x - w + CellWidth() / 2;
    else if (x < 0)
        delta = x - CellWidth() / 2;
    else
        return std::nullopt;
    if (delta < 0)
        return static_cast<std::uint64_t>(-delta) > hpos ? 0 : hpos - static_cast<std::uint64_t>(-delta);
    return SatAdd(hpos, static_cast<std::uint64_t>(delta));
}

bool HexLayout::ArePagesShown(std::uint32_t pageSize) const
{
    return pageSize != 0 && pageSize % m_p.cap == 0 && pageSize >= m_p.cap;
}

std::string HexLayout::FormatOffset(std::uint64_t offset) const
{
    char buf[32];
    std::snprintf(buf, sizeof buf, m_p.offsetHex ? "%0*" PRIX64 : "%0*" PRIu64, m_offsetDigits, offset);
    return buf;
}

} // namespace HEXVIEW::INTERNAL
