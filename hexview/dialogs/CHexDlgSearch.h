#pragma once

#include "hexview/core/HexSearchState.h"
#include "hexview/reportlist/IReportList.h"
#include "platform/ui/DialogBase.h"

#include <cstdint>
#include <memory>
#include <thread>

class QEvent;
class QMenu;

namespace tarvix {
class ComboBox;
}

namespace HEXVIEW {
class IHexView;
}

namespace HEXVIEW::INTERNAL {

// "Search and Replace" (9013): finds and replaces in the view's data in eleven modes, lists the
// occurrences found, and turns them into bookmarks. A modeless tool window of the view; Cancel,
// Esc and the close box hide it. Long searches run on a worker behind the progress dialog; the
// worker only reads the data, and every change happens here once it has been joined.
class CHexDlgSearch final : public tarvix::DialogBase,
                            public REPORTLIST::IReportListOwner,
                            private ISearchHost {
    Q_OBJECT

public:
    static constexpr int TemplateId = 9013;
    static constexpr int InvertedId = 9025;
    static constexpr int SearchForwardId = 9026;
    static constexpr int SearchBackwardId = 9027;
    static constexpr int ModeId = 9028;
    static constexpr int ListId = 9029;
    static constexpr int StatusId = 9030;
    static constexpr int FindId = 9031;
    static constexpr int ReplaceWithId = 9032;
    static constexpr int ReplaceId = 9033;
    static constexpr int ReplaceAllId = 9034;
    static constexpr int InSelectionId = 9035;
    static constexpr int FindAllId = 9036;
    static constexpr int StartId = 9038;
    static constexpr int StepId = 9039;
    static constexpr int WildcardId = 9040;
    static constexpr int LimitId = 9041;
    static constexpr int BigEndianId = 9042;
    static constexpr int MatchCaseId = 9043;
    // The results list's context menu.
    static constexpr int AddBookmarksCmd = 0x8000;
    static constexpr int SelectAllCmd = 0x8001;
    static constexpr int ClearAllCmd = 0x8002;

    CHexDlgSearch(IHexView& view, QWidget* parent);
    ~CHexDlgSearch() override;

    // Makes the window at its first use; with exactly one selected region longer than a byte the
    // search goes "In selection". Then shows and activates it.
    void Show();
    // F3 and Shift+F3: the last search once more, one step forward or backward; the focus stays.
    void SearchAgain(bool forward);
    [[nodiscard]] bool CanSearchAgain() const;
    // The data is about to go: a running search stops at once and its result is dropped.
    void StopSearch();

    [[nodiscard]] REPORTLIST::IReportList* List() const { return m_list.get(); }
    [[nodiscard]] QMenu* ContextMenu() const { return m_menu; }
    [[nodiscard]] const HexSearchState& State() const { return m_state; }

    [[nodiscard]] QString CellText(int row, int column) const override;

    void onInitDialog() override;
    // Enter searches forward; the dialog stays.
    void onOK() override;
    // Esc, Cancel and the close box hide it and give the focus back to the view.
    void onCancel() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    static const tarvix::MessageMapEntry kMessageMap[];

    // ISearchHost.
    [[nodiscard]] SearchSource Source() const override;
    bool ModifyBytes(const HEXMODIFYREQ& req) override;
    bool RunLong(std::string_view name, std::uint64_t min, std::uint64_t max,
                 const std::function<void(ProgressState&)>& job) override;

    void OnSearchForward() { PrepareSearch(SearchAction::Next); }
    void OnSearchBackward() { PrepareSearch(SearchAction::Previous); }
    void OnFindAll() { PrepareSearch(SearchAction::FindAll); }
    void OnReplace() { PrepareSearch(SearchAction::Replace); }
    void OnReplaceAll() { PrepareSearch(SearchAction::ReplaceAll); }
    void OnInSelection();
    void OnModeChanged();
    void OnAddBookmarks();
    void OnSelectAll();
    void OnClearAll();
    void OnItemSelected(int row);
    void OnItemRightClicked(int row, int column, QPoint globalPos);

    void PrepareSearch(SearchAction action);
    void RunSearch(bool fromView, bool forward);
    void ShowOutcome(const RunOutcome& outcome, bool fromView);
    // The search was reset: no results, no occurrences drawn, no status.
    void ShowReset();
    void UpdateButtons();
    void UpdateRowCount();
    void SelectFound(const VecRegion& regions);
    void SelectResultRow(int row);
    void SetStatus(const QString& text);
    void StopWorker();
    [[nodiscard]] tarvix::ComboBox* FindCombo() const;
    [[nodiscard]] tarvix::ComboBox* ReplaceCombo() const;

    IHexView& m_view;
    HexSearchState m_state;
    REPORTLIST::ReportListPtr m_list;
    QMenu* m_menu{};
    // The worker of a long search, and what it shares with its progress dialog.
    std::thread m_worker;
    std::shared_ptr<ProgressState> m_workerState;
    std::uint64_t m_dataGeneration{}; // counts StopSearch, so a search sees its data went
    bool m_initialised{false};
    bool m_running{false};
    bool m_selectingRows{false}; // the dialog selects rows itself: not a choice of the user
};

} // namespace HEXVIEW::INTERNAL
