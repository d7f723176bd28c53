#include "hexview/core/ScrollModel64.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace HEXVIEW::INTERNAL::SCROLLBAR64 {
namespace {

constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();

int NearestInt(double x)
{
    if (!(x > 0.0))
        return 0;
    return x >= INT_MAX ? INT_MAX : static_cast<int>(std::floor(x + 0.5));
}

} // namespace

std::uint64_t NearestU64(double x)
{
    if (!(x > 0.0)) // negative, zero or not a number
        return 0;
    if (x >= 18446744073709551615.0)
        return kU64Max;
    return static_cast<std::uint64_t>(std::floor(x + 0.5));
}

void ScrollModel64::SetSizes(std::uint64_t lineStep, std::uint64_t pageStep, std::uint64_t total)
{
    m_line = lineStep;
    m_page = pageStep;
    m_total = total;
}

void ScrollModel64::SetStrip(int length, int thickness)
{
    m_length = std::max(length, 0);
    m_thickness = std::max(thickness, 0);
}

bool ScrollModel64::SetPos(std::uint64_t value)
{
    const std::uint64_t clamped = std::min(value, MaxPos());
    if (clamped == m_pos)
        return false;
    m_pos = clamped;
    return true;
}

bool ScrollModel64::LineDown()
{
    return SetPos(m_pos > kU64Max - m_line ? kU64Max : m_pos + m_line);
}

bool ScrollModel64::LineUp()
{
    return SetPos(m_line > m_pos ? 0 : m_pos - m_line);
}

bool ScrollModel64::PageDown()
{
    return SetPos(m_pos > kU64Max - m_page ? kU64Max : m_pos + m_page);
}

bool ScrollModel64::PageUp()
{
    return SetPos(m_page > m_pos ? 0 : m_pos - m_page);
}

int ScrollModel64::TrackLength() const
{
    return m_length > 2 * m_thickness ? m_length - 2 * m_thickness : 0;
}

int ScrollModel64::ThumbSize() const
{
    if (m_total == 0)
        return std::max(kMinThumb, TrackLength());
    const double size = static_cast<double>(TrackLength()) * static_cast<double>(m_extent) / static_cast<double>(m_total);
    return std::max(kMinThumb, NearestInt(size));
}

double ScrollModel64::ScrollFactor() const
{
    // A track no longer than the thumb, or content that fits, leaves the thumb nowhere to go.
    const int track = TrackLength();
    const int thumb = ThumbSize();
    if (track <= thumb || m_total <= m_extent)
        return 0.0;
    return static_cast<double>(m_total - m_extent) / static_cast<double>(track - thumb);
}

int ScrollModel64::ThumbOffset() const
{
    const double factor = ScrollFactor();
    if (factor <= 0.0 || static_cast<double>(m_pos) < factor)
        return 0;
    const int room = std::max(TrackLength() - ThumbSize(), 0);
    return std::min(NearestInt(static_cast<double>(m_pos) / factor), room);
}

ScrollPart ScrollModel64::PartAt(int along) const
{
    if (along >= ThumbStart() && along < ThumbEnd() && TrackLength() > 0)
        return ScrollPart::Thumb;
    if (along >= 0 && along < m_thickness)
        return ScrollPart::FirstArrow;
    if (along >= m_length - m_thickness && along < m_length)
        return ScrollPart::LastArrow;
    if (along >= TrackStart() && along < ThumbStart())
        return ScrollPart::TrackBefore;
    if (along >= ThumbEnd() && along < TrackEnd())
        return ScrollPart::TrackAfter;
    return ScrollPart::None;
}

bool ScrollModel64::DragTo(int along)
{
    // Beyond either end of the track the position goes all the way, even when the thumb
    // already shows there (a position below one track pixel leaves the thumb at 0).
    if (along < TrackStart()) {
        m_lastAlong = TrackStart();
        return SetPos(0);
    }
    if (along > TrackEnd()) {
        m_lastAlong = TrackEnd();
        return SetPos(m_total);
    }
    const int offset = ThumbOffset();
    long long target = static_cast<long long>(along) + offset - m_lastAlong;
    m_lastAlong = along;
    if (target == offset)
        return false;
    if (target < 0)
        return SetPos(0);
    target = std::min<long long>(target, std::max(TrackLength() - ThumbSize(), 0));
    return SetPos(NearestU64(static_cast<double>(target) * ScrollFactor()));
}

} // namespace HEXVIEW::INTERNAL::SCROLLBAR64
