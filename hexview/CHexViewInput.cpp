// Keys, mouse and wheel of the view: key bindings, typed hex digits, the two messages to the main
// dialog, caret placement and drag selection.
#include "hexview/CHexView.h"

#include "hexview/HexViewWnd.h"
#include "hexview/core/HexDigitEntry.h"
#include "hexview/core/HexDragRange.h"
#include "hexview/core/HexVirtualKey.h"
#include "platform/ui/DialogBase.h"
#include "platform/ui/HotKeys.h"

#include <QKeySequence>

#include <algorithm>

namespace HEXVIEW::INTERNAL {
namespace {

constexpr int kWheelNotch = 120;
constexpr std::uint32_t kKeyQ = VK::LetterA + ('Q' - 'A');

// Ctrl+Q with any Shift and Alt opens the main dialog's chooser of edit mode and info page.
bool IsConfigChooserKey(std::uint32_t vk, bool ctrl)
{
    return ctrl && vk == kKeyQ;
}

// The main dialog's hot key, where it is registered for exactly this combination, opens the
// chooser by itself; the view then leaves the key alone so the chooser opens once.
bool HotKeyTakes(bool shift, bool alt)
{
    Qt::KeyboardModifiers mods = Qt::ControlModifier;
    if (shift)
        mods |= Qt::ShiftModifier;
    if (alt)
        mods |= Qt::AltModifier;
    return tarvix::HotKeys::isRegistered(QKeySequence(QKeyCombination(mods, Qt::Key_Q)));
}

bool IsSystemKey(bool ctrl, bool alt)
{
    return alt && !ctrl;
}

} // namespace

//
// Keys.
//

void CHexView::OnKeyDown(std::uint32_t vk, bool ctrl, bool shift, bool alt, bool autoRepeat)
{
    if (!m_created)
        return;
    if (autoRepeat)
        m_keyRepeating = true;
    if (vk == VK::None)
        return;
    if (IsConfigChooserKey(vk, ctrl)) {
        if (tarvix::DialogBase* main = tarvix::DialogBase::mainDialog(); main != nullptr && !HotKeyTakes(shift, alt))
            main->sendMessage(tarvix::WM_SHOW_CONFIG_CHOOSER);
        return;
    }
    if (const auto cmd = FindKeyCommand(m_keys, vk, ctrl, shift, alt)) {
        RunCommand(*cmd);
        return;
    }
    // Modifiers play no part once no binding matched: Ctrl+E types E.
    if (!IsSystemKey(ctrl, alt) && IsWritable())
        TypeHexDigit(vk);
}

void CHexView::OnKeyUp()
{
    // The caret moves of a held key skipped the data interpreter: it catches up here, once.
    if (m_keyRepeating && HasData()) {
        m_keyRepeating = false;
        RefreshDataInterp(m_caret);
    }
}

bool CHexView::ClaimsKey(std::uint32_t vk, bool ctrl, bool shift, bool alt) const
{
    if (!m_created || vk == VK::None)
        return false;
    if (IsConfigChooserKey(vk, ctrl))
        return !HotKeyTakes(shift, alt);
    if (FindKeyCommand(m_keys, vk, ctrl, shift, alt))
        return true;
    return !IsSystemKey(ctrl, alt) && IsWritable() && TypedHexDigit(vk, m_wordWidth, m_caret, m_caretHigh);
}

void CHexView::TypeHexDigit(std::uint32_t vk)
{
    const auto digit = TypedHexDigit(vk, m_wordWidth, m_caret, m_caretHigh);
    if (!digit)
        return;
    const SpanByte current = GetDataSpan({m_caret, 1, 0});
    if (current.empty())
        return; // a provider that gives no byte leaves nothing to put the digit into
    const std::uint8_t byte = WithHexDigit(current[0], *digit, m_caretHigh);
    HEXMODIFYREQ req;
    req.mode = ModifyMode::WriteOnce;
    req.data = SpanCByte(&byte, 1);
    req.regions = {{m_caret, 1, static_cast<std::uint8_t>(m_caretHigh ? 1 : 0)}};
    if (!ModifyBytes(req))
        return; // nothing was written: the caret stays and nobody is told of an edit
    MoveCaret(CaretStep::Right);
    SendHexEdited();
}

void CHexView::SendHexEdited()
{
    // The dialog around the page that holds the view copies the edit back into the chip; it must
    // have done so before the next key is taken, so the message is sent, not posted.
    if (tarvix::DialogBase* dialog = tarvix::DialogBase::ancestorHandling(m_wnd, tarvix::WM_HEX_EDITED))
        dialog->sendMessage(tarvix::WM_HEX_EDITED, 0, 0);
}

//
// Mouse.
//

void CHexView::OnLButtonDown(QPoint pt, bool shift, bool alt)
{
    if (!m_created)
        return;
    m_wnd->setFocus(Qt::MouseFocusReason);
    const auto hit = HitTestPoint(pt, false);
    if (!hit)
        return;
    m_mouseSelecting = true;
    m_caret = m_pointer = hit->offset;
    m_caretHigh = m_pointerHigh = hit->highDigit;
    m_blockSelect = alt;

    VecRegion sel;
    if (shift)
        sel = DraggedRange(m_anchor, m_pointer, m_cap, false, GetDataSize()).regions;
    else
        m_anchor = m_pointer;
    // A plain click with nothing selected leaves the change marks alone.
    if (m_sel.HasRegions() || !sel.empty())
        SetSelection(sel, true, false);
    else
        Refresh();
    OnCaretMoved(m_caret);
}

void CHexView::OnLButtonDblClk(QPoint pt, bool shift, bool alt)
{
    if (!m_created)
        return;
    if (std::int64_t{pt.x()} + static_cast<std::int64_t>(HPos()) < m_layout.OffsetColumnEnd()) {
        SetOffsetHex(!IsOffsetHex());
        return;
    }
    const auto hit = HitTestPoint(pt, false);
    if (!hit)
        return;
    m_mouseSelecting = true;
    m_caret = hit->offset;
    m_caretHigh = m_pointerHigh = hit->highDigit;
    HEXREGION sel{m_caret, 1, 0};
    if (shift) {
        const std::uint64_t lineStart = m_caret - m_caret % m_cap;
        m_pointer = m_anchor = lineStart;
        sel = {lineStart, std::min<std::uint64_t>(m_cap, GetDataSize() - lineStart), 0};
    } else {
        m_blockSelect = alt;
        m_pointer = m_anchor = m_caret;
    }
    // The clicked byte, or with Shift its line, becomes the selection.
    SetSelection({sel}, true, false);
}

void CHexView::OnMouseMove(QPoint pt)
{
    if (!m_mouseSelecting) {
        OnHover(pt);
        return;
    }
    if (!HasData())
        return;
    // Dragging past an edge scrolls one step per move.
    if (m_wnd->HBar().IsShown()) {
        if (pt.x() < 0)
            m_wnd->HBar().ScrollLineUp();
        else if (pt.x() >= m_wnd->ClientRect().width())
            m_wnd->HBar().ScrollLineDown();
    }
    if (m_wnd->VBar().IsShown()) {
        if (pt.y() < m_layout.DataTop())
            m_wnd->VBar().ScrollLineUp();
        else if (pt.y() >= m_layout.DataBottom())
            m_wnd->VBar().ScrollLineDown();
    }
    const auto hit = HitTestPoint(pt, false);
    if (!hit || (hit->offset == m_pointer && hit->highDigit == m_pointerHigh))
        return;
    m_pointer = hit->offset;
    m_pointerHigh = hit->highDigit;
    HexDragRange drag = DraggedRange(m_anchor, m_pointer, m_cap, m_blockSelect, GetDataSize());
    m_caret = drag.start;
    // A press that wavers over the pressed byte selects nothing yet.
    const bool anchorOnly = drag.regions == VecRegion{{m_anchor, 1, 0}};
    if (anchorOnly && !m_sel.HasRegions())
        Refresh();
    else
        SetSelection(drag.regions, true, false);
}

void CHexView::OnLButtonUp()
{
    m_mouseSelecting = false;
}

void CHexView::OnMouseWheel(int delta, bool ctrl, bool shift, bool buttons)
{
    if (!m_created || delta == 0)
        return;
    // Fine wheels and touch pads report parts of a notch: one action per whole notch.
    if ((m_wheelRest < 0) != (delta < 0))
        m_wheelRest = 0;
    m_wheelRest += delta;
    const int notches = m_wheelRest / kWheelNotch;
    if (notches == 0)
        return;
    m_wheelRest -= notches * kWheelNotch;

    if (ctrl && !shift && !buttons) {
        ChangeFontSize(notches > 0);
    } else if (ctrl && shift && !buttons) {
        SetCapacity(static_cast<std::uint32_t>(std::max(static_cast<std::int64_t>(m_cap) + notches, std::int64_t{0})));
    } else if (notches > 0) {
        m_wnd->VBar().ScrollPageUp();
    } else {
        m_wnd->VBar().ScrollPageDown();
    }
}

} // namespace HEXVIEW::INTERNAL
