// The caret commands of the view: arrow steps and the navigation jumps.
#include "hexview/CHexView.h"

#include "hexview/HexViewWnd.h"

namespace HEXVIEW::INTERNAL {

void CHexView::MoveCaret(CaretStep step)
{
    if (!HasData())
        return;
    const auto to = StepCaret(step, {m_caret, m_caretHigh}, IsWritable(), m_cap, GetDataSize());
    if (!to)
        return;
    const bool wasInView = GetOffsetVisibility(m_caret).vert == 0;
    SetCaretOffset(to->offset, to->high, false);

    // A caret that leaves the visible lines takes the view one line along with it.
    const HEXVISIBILITY now = GetOffsetVisibility(to->offset);
    const bool sideways = step == CaretStep::Left || step == CaretStep::Right;
    if (wasInView && now.vert != 0) {
        if (step == CaretStep::Right || step == CaretStep::Down)
            m_wnd->VBar().ScrollLineDown();
        else
            m_wnd->VBar().ScrollLineUp();
    } else if (sideways && now.horz != 0) {
        EnsureVisibleHorz(to->offset);
    }
    Refresh();
}

void CHexView::JumpCaret(NavJump jump)
{
    if (!HasData())
        return;
    const auto target = NavTarget(jump, m_caret, m_cap, m_pageSize, GetDataSize());
    if (!target)
        return;
    SetCaretOffset(*target, true, true);
    if (jump == NavJump::DataBeg || jump == NavJump::DataEnd || !GetOffsetVisibility(*target).IsInView())
        ScrollToOffset(*target, 0);
}

} // namespace HEXVIEW::INTERNAL
