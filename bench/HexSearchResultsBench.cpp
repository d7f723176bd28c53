// The search dialog's results list with many rows, driven as a user drives it: Find All of a
// 2-byte pattern that occurs every 16 bytes, then
//   - BM_RangeSelect/N: a click on the first row and a shift-click on the last (only the
//     shift-click is timed), which shows every occurrence chosen in the view;
//   - BM_AddBookmarks/N: "Select All" and "Add bookmark(s)" from the list's menu (both timed),
//     with the bookmarks manager open on the details of the last of N / 4 bookmarks made
//     before, so its list follows every bookmark added;
//   - BM_RemoveBookmarks/N: every result bookmarked as above (not timed), the manager's details
//     open on the last one, then Ctrl+A in the manager's list and "Remove" from its menu (both
//     timed).
// Each timed part ends with the events it left to the event loop (layouts and paints). Each
// round starts from the same state (the first row chosen; the bookmarks made before).
// Goal for each pair: 4 times the rows in less than 6 times the time (no work per row that
// grows with the rows).

#include "hexdialogs/ListDriver.h"
#include "hexview/IHexView.h"
#include "hexview/core/HexBookmarks.h"
#include "hexview/dialogs/CHexDlgBkmMgr.h"
#include "hexview/dialogs/CHexDlgSearch.h"
#include "platform/ui/ComboBox.h"

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstdint>
#include <vector>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

namespace {

constexpr std::size_t kSpacing = 16;

// A view in a window of its own over data with `hits` occurrences of AB CD, its search dialog
// open with every occurrence found.
class SearchWindow {
public:
    explicit SearchWindow(int hits)
        : m_data(static_cast<std::size_t>(hits) * kSpacing, 0)
    {
        for (std::size_t at = 0; at < m_data.size(); at += kSpacing) {
            m_data[at] = 0xAB;
            m_data[at + 1] = 0xCD;
        }
        HEXATTACH hab;
        hab.data = m_data;
        hab.writable = true;
        m_view->AttachData(hab);
        m_host.show();
        m_view->RunCommand(HexCommand::CMD_SEARCH_DLG);
        m_dlg = static_cast<CHexDlgSearch*>(m_view->GetWindowByKind(HexWindowKind::Search));
        m_dlg->combo(CHexDlgSearch::FindId)->setEditTextSilently(QStringLiteral("abcd"));
        m_dlg->setItemText(CHexDlgSearch::LimitId, QString::number(hits));
        m_dlg->dispatchCommand(CHexDlgSearch::FindAllId); // behind its progress dialog
    }

    [[nodiscard]] bool Found(int hits) const { return List().GetItemCount() == hits; }
    [[nodiscard]] IHexView& View() const { return *m_view; }
    [[nodiscard]] CHexDlgSearch& Dialog() const { return *m_dlg; }
    [[nodiscard]] REPORTLIST::IReportList& List() const { return *m_dlg->List(); }

    // A click on a row's offset, with the row scrolled into the list's view first.
    void ClickRow(int row, Qt::KeyboardModifiers mods = Qt::NoModifier) const
    {
        List().EnsureVisible(row);
        listdriver::Click(List(), listdriver::Cell(List(), row, 1).center(), mods);
    }

    // Opens the view's bookmarks manager beside the `hits` results; null, with the benchmark
    // skipped, when Find All missed one or the manager has no list to drive.
    [[nodiscard]] CHexDlgBkmMgr* OpenBookmarkManager(benchmark::State& state, int hits) const
    {
        if (!Found(hits)) {
            state.SkipWithError("Find All did not list every occurrence");
            return nullptr;
        }
        m_view->RunCommand(HexCommand::CMD_BKM_DLG_MGR);
        auto* manager = static_cast<CHexDlgBkmMgr*>(m_view->GetWindowByKind(HexWindowKind::Bookmarks));
        if (manager == nullptr || manager->List() == nullptr) {
            state.SkipWithError("no bookmarks manager");
            return nullptr;
        }
        return manager;
    }

private:
    std::vector<std::uint8_t> m_data;
    QWidget m_host;
    IHexViewPtr m_view = CreateViewIn(m_host, {900, 600});
    CHexDlgSearch* m_dlg{};
};

void BM_RangeSelect(benchmark::State& state)
{
    const auto hits = static_cast<int>(state.range(0));
    SearchWindow window(hits);
    if (!window.Found(hits)) {
        state.SkipWithError("Find All did not list every occurrence");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        window.ClickRow(0);
        window.List().EnsureVisible(hits - 1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window.ClickRow(hits - 1, Qt::ShiftModifier);
        QCoreApplication::processEvents(); // what the change left to the event loop: paints
        state.PauseTiming();
        const VecRegion shown = window.View().GetSelection();
        if (shown.size() != static_cast<std::size_t>(hits)
            || shown.back().offset != static_cast<std::uint64_t>(hits - 1) * kSpacing) {
            state.SkipWithError("the view does not show the range with the row clicked last");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * hits);
}

void BM_AddBookmarks(benchmark::State& state)
{
    const auto hits = static_cast<int>(state.range(0));
    SearchWindow window(hits);
    CHexDlgBkmMgr* manager = window.OpenBookmarkManager(state, hits);
    if (manager == nullptr)
        return;
    IHexBookmarks& store = *window.View().GetBookmarkStore();
    // The manager shows the details of the last of the bookmarks made before.
    const int before = hits / 4;
    HEXBOOKMARK earlier;
    earlier.regions = {{1, 1, 0}};
    REPORTLIST::IReportList* managerList = manager->List();
    for (auto _ : state) {
        state.PauseTiming();
        store.RemoveAll();
        for (int i = 0; i < before; ++i)
            store.Add(earlier, false);
        managerList->DeselectAll();
        managerList->SelectRow(before - 1, true);
        window.List().DeselectAll();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window.Dialog().dispatchCommand(CHexDlgSearch::SelectAllCmd);
        window.Dialog().dispatchCommand(CHexDlgSearch::AddBookmarksCmd);
        QCoreApplication::processEvents(); // what the change left to the event loop: layouts, paints
        state.PauseTiming();
        if (store.Count() != static_cast<std::uint64_t>(before + hits) || managerList->GetItemCount() != before + hits) {
            state.SkipWithError("not every result became a bookmark in the manager's list");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * hits);
}

void BM_RemoveBookmarks(benchmark::State& state)
{
    const auto hits = static_cast<int>(state.range(0));
    SearchWindow window(hits);
    CHexDlgBkmMgr* manager = window.OpenBookmarkManager(state, hits);
    if (manager == nullptr)
        return;
    IHexBookmarks& store = *window.View().GetBookmarkStore();
    REPORTLIST::IReportList* managerList = manager->List();
    for (auto _ : state) {
        state.PauseTiming();
        store.RemoveAll();
        window.List().DeselectAll();
        window.Dialog().dispatchCommand(CHexDlgSearch::SelectAllCmd);
        window.Dialog().dispatchCommand(CHexDlgSearch::AddBookmarksCmd);
        managerList->DeselectAll();
        managerList->SelectRow(hits - 1, true);
        managerList->setFocus();
        QCoreApplication::processEvents();
        if (store.Count() != static_cast<std::uint64_t>(hits)) {
            state.SkipWithError("not every result became a bookmark");
            break;
        }
        state.ResumeTiming();
        QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::sendEvent(managerList, &selectAll);
        manager->dispatchCommand(CHexDlgBkmMgr::RemoveCmd);
        QCoreApplication::processEvents(); // what the change left to the event loop: layouts, paints
        state.PauseTiming();
        if (store.Count() != 0 || managerList->GetItemCount() != 0) {
            state.SkipWithError("the manager did not remove every bookmark");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * hits);
}

} // namespace

BENCHMARK(BM_RangeSelect)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddBookmarks)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveBookmarks)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv, true);
}
