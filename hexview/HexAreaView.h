#pragma once

#include "chips/IAreaView.h"
#include "hexview/IHexView.h"

namespace tarvix {

// One hex page as the chip layer sees it: the layout calls and the attach of a chip buffer,
// forwarded to the page's hex view.
class HexAreaView final : public IAreaView {
public:
    explicit HexAreaView(HEXVIEW::IHexView& view) : m_view(view) {}

    void setCapacity(int bytesPerLine) override;
    void setGroupSize(int groupSize) override;
    void setWordWidth(int bits) override;
    void attach(std::span<std::uint8_t> data, bool writable) override;
    void detach() override;
    void refresh() override;

    // Steps the view's font down from its size, keeping its face, until a whole line of 16
    // bytes (byte-wide chips) and one of 32 (word-wide chips) fit `width` pixels beside the
    // vertical scroll bar, so neither needs horizontal scrolling.
    void fitLines(int width);

private:
    HEXVIEW::IHexView& m_view;
};

} // namespace tarvix
