// The view's side of its search dialog: the dialog's window and searching again from the view.
#include "hexview/CHexView.h"

#include "hexview/HexViewWnd.h"
#include "hexview/dialogs/CHexDlgSearch.h"

namespace HEXVIEW::INTERNAL {

void CHexView::ShowSearchDialog()
{
    if (!m_created)
        return;
    // The dialog is a child of the view's window and goes with it.
    if (!m_searchDlg)
        m_searchDlg = new CHexDlgSearch(*this, m_wnd);
    m_searchDlg->Show();
}

void CHexView::SearchAgain(bool forward)
{
    if (!m_searchDlg)
        return;
    // A search behind the progress dialog runs the event loop, where the owner may let go.
    m_searching = true;
    m_searchDlg->SearchAgain(forward);
    m_searching = false;
    DestroyIfPending();
}

} // namespace HEXVIEW::INTERNAL
