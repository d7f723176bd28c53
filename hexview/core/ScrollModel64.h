#pragma once

#include <cstdint>

namespace HEXVIEW::INTERNAL::SCROLLBAR64 {

enum class ScrollPart : std::uint8_t {
    None = 0,
    FirstArrow = 2,
    TrackBefore = 3,
    Thumb = 5,
    TrackAfter = 6,
    LastArrow = 7,
};

constexpr int kMinThumb = 15;

// Integer nearest to x, halves away from zero, saturated to the unsigned 64-bit range.
[[nodiscard]] std::uint64_t NearestU64(double x);

// Position, steps and geometry of one 64-bit scroll bar, in pixels. "Along" coordinates are
// measured from the start of the bar's strip (top of a vertical bar, left of a horizontal one).
class ScrollModel64 {
public:
    void SetSizes(std::uint64_t lineStep, std::uint64_t pageStep, std::uint64_t total);
    void SetPageStep(std::uint64_t pageStep) { m_page = pageStep; }
    // The owner's client extent along the bar (height for a vertical bar).
    void SetExtent(std::uint64_t extent) { m_extent = extent; }
    // Length of the strip along the bar and the bar's thickness.
    void SetStrip(int length, int thickness);

    [[nodiscard]] std::uint64_t LineStep() const { return m_line; }
    [[nodiscard]] std::uint64_t PageStep() const { return m_page; }
    [[nodiscard]] std::uint64_t TotalSize() const { return m_total; }
    [[nodiscard]] std::uint64_t Position() const { return m_pos; }
    // The content does not fit the extent, so the bar shows.
    [[nodiscard]] bool Needed() const { return m_total > m_extent; }
    [[nodiscard]] std::uint64_t MaxPos() const { return m_total > m_extent ? m_total - m_extent : 0; }

    // Clamps to 0..MaxPos; true when the position changed.
    bool SetPos(std::uint64_t value);
    bool LineDown();
    bool LineUp();
    bool PageDown();
    bool PageUp();

    [[nodiscard]] int StripLength() const { return m_length; }
    [[nodiscard]] int Thickness() const { return m_thickness; }
    [[nodiscard]] int TrackStart() const { return m_thickness; }
    [[nodiscard]] int TrackLength() const;
    [[nodiscard]] int TrackEnd() const { return TrackStart() + TrackLength(); }
    [[nodiscard]] int ThumbSize() const;
    // Content pixels per track pixel; 0 when the thumb cannot move.
    [[nodiscard]] double ScrollFactor() const;
    [[nodiscard]] int ThumbOffset() const;
    [[nodiscard]] int ThumbStart() const { return TrackStart() + ThumbOffset(); }
    [[nodiscard]] int ThumbEnd() const { return ThumbStart() + ThumbSize(); }

    [[nodiscard]] ScrollPart PartAt(int along) const;
    [[nodiscard]] bool IsBeforeThumb(int along) const { return along < ThumbStart(); }
    [[nodiscard]] bool IsBeyondThumb(int along) const { return along >= ThumbEnd(); }

    // Thumb dragging: the press point, then each move; DragTo is true when the position changed.
    void BeginDrag(int along) { m_lastAlong = along; }
    bool DragTo(int along);

private:
    std::uint64_t m_line{};
    std::uint64_t m_page{};
    std::uint64_t m_total{};
    std::uint64_t m_extent{};
    std::uint64_t m_pos{};
    int m_length{};
    int m_thickness{};
    int m_lastAlong{};
};

} // namespace HEXVIEW::INTERNAL::SCROLLBAR64
