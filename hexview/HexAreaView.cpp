#include "hexview/HexAreaView.h"

namespace tarvix {

void HexAreaView::setCapacity(int bytesPerLine)
{
    // A negative count must not turn into a large unsigned one that happens to be valid.
    m_view.SetCapacity(bytesPerLine < 0 ? 0 : static_cast<std::uint32_t>(bytesPerLine));
}

void HexAreaView::setGroupSize(int groupSize)
{
    // Out of range (the view ignores 0) rather than truncated to a byte.
    m_view.SetGroupSize(groupSize < 0 || groupSize > 0xFF ? 0 : static_cast<std::uint8_t>(groupSize));
}

void HexAreaView::setWordWidth(int bits)
{
    m_view.SetWordWidth(bits);
}

void HexAreaView::attach(std::span<std::uint8_t> data, bool writable)
{
    HEXVIEW::HEXATTACH hab;
    hab.data = data;
    hab.writable = writable;
    m_view.AttachData(hab);
}

void HexAreaView::detach()
{
    m_view.DetachData();
}

void HexAreaView::refresh()
{
    m_view.Refresh();
}

} // namespace tarvix
