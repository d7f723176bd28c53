// The view's dialogs (bookmarks and template managers, go to, modify, data interpreter, encoding):
// made at their first use with the view's window as parent, shown by the view's commands, and the
// data interpreter kept up with the caret.
#include "hexview/CHexView.h"

#include "hexview/HexViewWnd.h"
#include "hexview/dialogs/CHexDlgBkmMgr.h"
#include "hexview/dialogs/CHexDlgDataInterp.h"
#include "hexview/dialogs/CHexDlgEncoding.h"
#include "hexview/dialogs/CHexDlgGoTo.h"
#include "hexview/dialogs/CHexDlgModify.h"
#include "hexview/dialogs/CHexDlgSearch.h"
#include "hexview/dialogs/CHexDlgTemplMgr.h"

namespace HEXVIEW::INTERNAL {
namespace {

// The dialog, made now unless it is there: a child of the view's window, which takes it along,
// given the view and the store it shows (the store stays with the view).
template <class Dialog, class... Store>
Dialog& MadeDialog(QPointer<Dialog>& dialog, CHexView& view, QWidget* parent, Store&... store)
{
    if (!dialog)
        dialog = new Dialog(view, store..., parent);
    return *dialog;
}

// A dialog's window once it is made.
template <class Dialog>
QWidget* WindowOf(const QPointer<Dialog>& dialog)
{
    return (dialog && dialog->IsMade()) ? dialog.data() : nullptr;
}

} // namespace

QWidget* CHexView::GetWindowByKind(HexWindowKind kind) const
{
    if (!m_created)
        return nullptr;
    switch (kind) {
    case HexWindowKind::View: return m_wnd.data();
    case HexWindowKind::Bookmarks: return m_bkmMgr.data();
    case HexWindowKind::Search: return m_searchDlg.data();
    case HexWindowKind::DataInterp: return WindowOf(m_dlgDataInterp);
    case HexWindowKind::Modify: return WindowOf(m_dlgModify);
    case HexWindowKind::Encoding: return WindowOf(m_dlgEncoding);
    case HexWindowKind::GoTo: return WindowOf(m_dlgGoTo);
    case HexWindowKind::TemplMgr: return WindowOf(m_templMgr);
    default: return nullptr; // no window of that kind
    }
}

void CHexView::ShowBookmarkManager()
{
    if (m_created)
        MadeDialog(m_bkmMgr, *this, m_wnd, *m_bookmarks).Show();
}

void CHexView::ShowTemplateManager()
{
    if (m_created)
        MadeDialog(m_templMgr, *this, m_wnd, *m_templates).Show();
}

void CHexView::ShowDataInterp()
{
    if (m_created)
        MadeDialog(m_dlgDataInterp, *this, m_wnd).Show();
}

void CHexView::ShowModify(int tab)
{
    if (m_created)
        MadeDialog(m_dlgModify, *this, m_wnd).Show(tab);
}

void CHexView::ShowGoTo()
{
    if (m_created)
        MadeDialog(m_dlgGoTo, *this, m_wnd).Show();
}

void CHexView::ShowEncoding()
{
    if (m_created)
        MadeDialog(m_dlgEncoding, *this, m_wnd).Show();
}

void CHexView::RepeatGoTo(bool forward)
{
    if (m_dlgGoTo)
        m_dlgGoTo->Repeat(forward);
}

void CHexView::RefreshDataInterp(std::uint64_t offset)
{
    if (m_dlgDataInterp && m_dlgDataInterp->isVisible())
        m_dlgDataInterp->ShowValuesAt(offset);
}

std::uint64_t CHexView::DataInterpHighlightSize() const
{
    return m_dlgDataInterp ? m_dlgDataInterp->GetHighlightSize() : 0;
}

} // namespace HEXVIEW::INTERNAL
