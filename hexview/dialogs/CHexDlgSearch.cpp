#include "hexview/dialogs/CHexDlgSearch.h"

#include "hexview/CHexDlgCallback.h"
#include "hexview/IHexView.h"
#include "hexview/core/HexBookmarks.h"
#include "hexview/core/HexNumberText.h"
#include "hexview/core/HexTime.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBoxService.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include <system_error>

namespace HEXVIEW::INTERNAL {
namespace {

using tarvix::ControlKind;
using tarvix::ControlRow;
using D = CHexDlgSearch;
namespace Style = tarvix::Style;

constexpr ControlRow kControls[] = {
    {ControlKind::ComboDropDown, D::FindId, "", {71, 12, 181, 30}, Style::Sorted | Style::TabStop},
    {ControlKind::PushButton, D::SearchBackwardId, "<< Search", {259, 12, 41, 14}, Style::TabStop},
    {ControlKind::DefPushButton, D::SearchForwardId, "Search >>", {301, 12, 41, 14}, Style::TabStop},
    {ControlKind::ComboDropDown, D::ReplaceWithId, "", {71, 28, 181, 30}, Style::Sorted | Style::TabStop},
    {ControlKind::PushButton, D::FindAllId, "Find All", {259, 27, 83, 14}, Style::TabStop},
    {ControlKind::ComboDropList, D::ModeId, "", {71, 44, 82, 30}, Style::TabStop},
    {ControlKind::CheckBox, D::InSelectionId, "In selection", {159, 44, 53, 8}, Style::TabStop},
    {ControlKind::CheckBox, D::InvertedId, "Inverted", {215, 44, 38, 8}, Style::TabStop},
    {ControlKind::PushButton, D::ReplaceId, "Replace", {259, 42, 41, 14}, Style::TabStop},
    {ControlKind::PushButton, D::ReplaceAllId, "Replace All", {301, 42, 41, 14}, Style::TabStop},
    {ControlKind::Edit, D::StartId, "", {71, 60, 82, 12}, Style::TabStop},
    {ControlKind::CheckBox, D::WildcardId, "Wildcard", {159, 55, 43, 8}, Style::TabStop},
    {ControlKind::CheckBox, D::BigEndianId, "Big-endian", {159, 66, 49, 8}, Style::Disabled | Style::TabStop},
    {ControlKind::Edit, D::StepId, "", {71, 75, 82, 12}, Style::TabStop},
    {ControlKind::CheckBox, D::MatchCaseId, "Match case", {159, 77, 52, 8}, Style::Disabled | Style::TabStop},
    {ControlKind::Custom, D::ListId, "", {6, 91, 347, 93}, Style::OwnerData | Style::Border | Style::TabStop},
    {ControlKind::Edit, D::LimitId, "", {311, 185, 42, 12}, Style::TabStop},
    {ControlKind::LText, D::StatusId, "", {10, 187, 228, 8}},
    {ControlKind::LText, -1, "Find:", {51, 15, 17, 8}},
    {ControlKind::LText, -1, "Replace with:", {24, 31, 44, 8}},
    {ControlKind::LText, -1, "Search mode:", {23, 46, 44, 8}},
    {ControlKind::LText, -1, "Start search at:", {17, 62, 52, 8}},
    {ControlKind::LText, -1, "Step:", {49, 77, 18, 8}},
    {ControlKind::LText, -1, "Limit search hits:", {254, 187, 54, 8}},
};

constexpr tarvix::DialogTemplate kTemplate{
    D::TemplateId, "Search and Replace", tarvix::DialogStyle::ToolWindow, {"MS Shell Dlg", 8}, 359, 199, kControls};

constexpr tarvix::MenuItemRow kMenu[] = {
    {D::AddBookmarksCmd, "Add bookmark(s)"}, {D::SelectAllCmd, "Select All"}, {tarvix::kSeparator, ""}, {D::ClearAllCmd, "Clear All"}};

constexpr int kTextLimit = 512;
constexpr double kInactiveOpacity = 150.0 / 255.0;
constexpr int kTooltipMs = 0x7FFF;
const QColor kFoundColor(0, 200, 0);
const QColor kNotFoundColor(200, 0, 0);
constexpr COLORREF kBookmarkBk = RGB(240, 240, 0);

constexpr const char* kWildcardTip =
    "Use ? character to match any symbol, or any byte if in \"Hex Bytes\" search mode.\r\n"
    "Example:\r\n"
    "  Hex Bytes: 11?11 will match: 112211, 113311, 114411, 119711, etc...\r\n"
    "  ASCII Text: sa??le will match: sample, saAAle, saxale, saZble, etc...\r\n";
constexpr const char* kInvertedTip =
    "Search for the non-matching occurences.\r\nThat is everything that doesn't match search conditions.";

QString Hex(std::uint64_t value)
{
    return QString::fromStdU16String(FormatDlgNumber(value, true));
}

std::u16string TextOf(const QString& text)
{
    return text.toStdU16String();
}

// Tooltips break lines at '\n' only.
QString TipText(const char* text)
{
    return QString::fromLatin1(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
}

} // namespace

const tarvix::MessageMapEntry CHexDlgSearch::kMessageMap[] = {
    tarvix::onNotify(tarvix::BN_CLICKED, SearchForwardId, tarvix::handlerOf<&CHexDlgSearch::OnSearchForward>),
    tarvix::onNotify(tarvix::BN_CLICKED, SearchBackwardId, tarvix::handlerOf<&CHexDlgSearch::OnSearchBackward>),
    tarvix::onNotify(tarvix::BN_CLICKED, FindAllId, tarvix::handlerOf<&CHexDlgSearch::OnFindAll>),
    tarvix::onNotify(tarvix::BN_CLICKED, ReplaceId, tarvix::handlerOf<&CHexDlgSearch::OnReplace>),
    tarvix::onNotify(tarvix::BN_CLICKED, ReplaceAllId, tarvix::handlerOf<&CHexDlgSearch::OnReplaceAll>),
    tarvix::onNotify(tarvix::BN_CLICKED, InSelectionId, tarvix::handlerOf<&CHexDlgSearch::OnInSelection>),
    tarvix::onNotify(tarvix::CBN_SELCHANGE, ModeId, tarvix::handlerOf<&CHexDlgSearch::OnModeChanged>),
    tarvix::onNotify(tarvix::CBN_EDITCHANGE, FindId, tarvix::handlerOf<&CHexDlgSearch::UpdateButtons>),
    tarvix::onNotify(tarvix::CBN_EDITCHANGE, ReplaceWithId, tarvix::handlerOf<&CHexDlgSearch::UpdateButtons>),
    tarvix::onCommand(AddBookmarksCmd, tarvix::handlerOf<&CHexDlgSearch::OnAddBookmarks>),
    tarvix::onCommand(SelectAllCmd, tarvix::handlerOf<&CHexDlgSearch::OnSelectAll>),
    tarvix::onCommand(ClearAllCmd, tarvix::handlerOf<&CHexDlgSearch::OnClearAll>),
};

CHexDlgSearch::CHexDlgSearch(IHexView& view, QWidget* parent)
    : DialogBase(kTemplate, kMessageMap, parent)
    , m_view(view)
{
}

CHexDlgSearch::~CHexDlgSearch()
{
    // Gone in the middle of a search (with the view's window): the worker stops first.
    StopWorker();
}

void CHexDlgSearch::Show()
{
    if (!m_initialised) {
        m_initialised = true;
        createModeless();
    }
    const VecRegion sel = m_view.GetSelection();
    const bool inSelection = sel.size() == 1 && sel.front().size > 1;
    checkDlgButton(InSelectionId, inSelection ? 1 : 0);
    enableItem(StartId, !inSelection);
    show();
    raise();
    activateWindow();
}

void CHexDlgSearch::onInitDialog()
{
    DialogBase::onInitDialog();
    for (tarvix::ComboBox* combo : {FindCombo(), ReplaceCombo()})
        combo->lineEdit()->setMaxLength(kTextLimit);
    tarvix::ComboBox* mode = combo(ModeId);
    for (std::size_t i = 0; i < kSearchModes.size(); ++i) {
        mode->addString(QString::fromLatin1(kSearchModes[i].name.data(), static_cast<int>(kSearchModes[i].name.size())));
        mode->setItemData(static_cast<int>(i), static_cast<int>(i));
    }
    mode->setCurSel(0);

    using namespace REPORTLIST;
    m_list = MakeReportList();
    m_list->CreateOnDialog(ListId, this);
    m_list->SetOwner(this);
    m_list->InsertColumn(0, QStringLiteral("\u2116"), LVCFMT_LEFT, 40);
    m_list->InsertColumn(1, QStringLiteral("Offset"), LVCFMT_LEFT, 455);
    m_list->horizontalHeader()->setSectionsMovable(true);
    connect(m_list.get(), &IReportList::itemSelected, this, &CHexDlgSearch::OnItemSelected);
    connect(m_list.get(), &IReportList::itemRightClicked, this, &CHexDlgSearch::OnItemRightClicked);

    m_menu = createPopupMenu(kMenu);

    setItemText(StepId, QStringLiteral("1"));
    setItemText(LimitId, QStringLiteral("10000"));
    for (const auto& [id, tip] : {std::pair{WildcardId, kWildcardTip}, std::pair{InvertedId, kInvertedTip}}) {
        item(id)->setToolTip(TipText(tip));
        item(id)->setToolTipDuration(kTooltipMs);
    }
    QLabel* status = label(StatusId);
    status->setAutoFillBackground(true);
    SetStatus({});
    OnModeChanged();
}

tarvix::ComboBox* CHexDlgSearch::FindCombo() const
{
    return combo(FindId);
}

tarvix::ComboBox* CHexDlgSearch::ReplaceCombo() const
{
    return combo(ReplaceWithId);
}

//
// What the view calls.
//

void CHexDlgSearch::SearchAgain(bool forward)
{
    if (m_initialised && !m_running)
        RunSearch(true, forward);
}

bool CHexDlgSearch::CanSearchAgain() const
{
    return m_initialised && !m_running && m_view.HasData() && m_state.CanSearchAgain(m_view.GetDataSize());
}

void CHexDlgSearch::StopSearch()
{
    ++m_dataGeneration;
    StopWorker();
}

void CHexDlgSearch::StopWorker()
{
    if (m_worker.joinable()) {
        m_workerState->RequestClose();
        m_worker.join(); // the search polls after each block, so it ends at once
    }
}

//
// The search.
//

void CHexDlgSearch::PrepareSearch(SearchAction action)
{
    if (m_running)
        return;
    SearchRequest r;
    r.action = action;
    r.mode = static_cast<SearchMode>(combo(ModeId)->currentData().toInt());
    r.findText = TextOf(FindCombo()->currentText());
    r.replaceText = TextOf(ReplaceCombo()->currentText());
    r.startText = TextOf(itemText(StartId));
    r.stepText = TextOf(itemText(StepId));
    r.limitText = TextOf(itemText(LimitId));
    r.inSelection = isDlgButtonChecked(InSelectionId) == 1;
    r.inverted = isDlgButtonChecked(InvertedId) == 1;
    r.wildcard = isDlgButtonChecked(WildcardId) == 1;
    r.bigEndian = isDlgButtonChecked(BigEndianId) == 1;
    r.matchCase = isDlgButtonChecked(MatchCaseId) == 1;
    if (r.inSelection) {
        const VecRegion sel = m_view.GetSelection();
        if (!sel.empty())
            r.selection = sel.front();
    }
    r.dataSize = m_view.GetDataSize();
    const auto [dateStyle, separator] = m_view.GetDateStyle();
    r.dateStyle = dateStyle;

    const PrepareOutcome p = m_state.Prepare(r);
    if (p.reset)
        ShowReset();
    const auto addToHistory = [](tarvix::ComboBox* box, const std::u16string& text) {
        const QString entry = QString::fromStdU16String(text);
        const HistoryEdit edit = HistoryAdd(box->findStringExact(-1, entry) >= 0, box->getCount());
        if (edit.removeAt >= 0)
            box->deleteString(edit.removeAt);
        if (edit.insert)
            box->insertString(0, entry);
    };
    if (p.addFindToHistory)
        addToHistory(FindCombo(), r.findText);
    if (p.addReplaceToHistory)
        addToHistory(ReplaceCombo(), r.replaceText);
    if (p.focus == SearchFocus::Find)
        FindCombo()->setFocus();
    else if (p.focus == SearchFocus::Replace)
        ReplaceCombo()->setFocus();

    if (p.message != SearchMessage::None) {
        const QString text = QString::fromStdU16String(SearchMessageText(p.message, dateStyle, separator));
        const std::string_view caption = SearchMessageCaption(p.message);
        tarvix::MessageBoxService::show(this, text, QString::fromLatin1(caption.data(), static_cast<int>(caption.size())),
                                        tarvix::MsgButtons::Ok, tarvix::MsgIcon::Error);
        return;
    }
    if (!p.run)
        return;
    if (p.askLonger) {
        const int answer = tarvix::MessageBoxService::show(
            this, QString::fromLatin1(kLongerReplacementQuestion.data(), static_cast<int>(kLongerReplacementQuestion.size())),
            QString::fromLatin1(kLongerReplacementCaption.data(), static_cast<int>(kLongerReplacementCaption.size())),
            tarvix::MsgButtons::YesNo, tarvix::MsgIcon::Question);
        if (answer != tarvix::IDYES)
            return;
        m_state.AcceptLongerReplacement();
    }
    RunSearch(false, action != SearchAction::Previous);
}

void CHexDlgSearch::RunSearch(bool fromView, bool forward)
{
    // The dialog may go with the view's window while a long search waits in the progress dialog.
    QPointer<CHexDlgSearch> self(this);
    m_running = true;
    m_view.EnableRedraw(false);
    const RunOutcome outcome = fromView ? m_state.SearchAgain(*this, forward) : m_state.Run(*this);
    if (!self)
        return;
    m_running = false;
    m_view.EnableRedraw(true);
    if (!outcome.abandoned && outcome.ran)
        ShowOutcome(outcome, fromView);
}

void CHexDlgSearch::ShowOutcome(const RunOutcome& o, bool fromView)
{
    if (o.reset)
        ShowReset();
    if (o.refresh)
        m_view.Refresh();
    UpdateRowCount();
    if (o.shown) {
        SelectFound({*o.shown});
        SelectResultRow(o.resultRow);
        setItemText(StartId, Hex(m_state.CurrentOffset()));
    }
    SetStatus(QString::fromStdString(SearchStatusText(o.status, o.count)));
    if (!fromView) {
        raise();
        activateWindow();
    }
}

void CHexDlgSearch::ShowReset()
{
    UpdateRowCount();
    // The occurrences drawn as change marks go; the view's list of change marks stays.
    if (m_view.HasData())
        m_view.SetSelection({}, false, true);
    SetStatus({});
}

void CHexDlgSearch::SetStatus(const QString& text)
{
    QLabel* status = label(StatusId);
    QPalette pal = status->palette();
    pal.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    pal.setColor(QPalette::WindowText, m_state.Found() ? kFoundColor : kNotFoundColor);
    status->setPalette(pal);
    status->setText(text);
}

void CHexDlgSearch::SelectFound(const VecRegion& regions)
{
    if (regions.empty())
        return;
    m_view.SetSelection(regions, true, m_state.InSelection());
    const std::uint64_t last = regions.back().offset;
    if (!m_view.GetOffsetVisibility(last).IsInView())
        m_view.ScrollToOffset(last, 0);
}

//
// ISearchHost.
//

SearchSource CHexDlgSearch::Source() const
{
    IHexView* view = &m_view;
    return {[view](const HEXREGION& r) { return view->GetDataSpan(r); }, m_view.GetDataSize(), m_view.GetCacheSize(),
            m_view.UsesDataProvider()};
}

bool CHexDlgSearch::ModifyBytes(const HEXMODIFYREQ& req)
{
    return m_view.ModifyBytes(req);
}

bool CHexDlgSearch::RunLong(std::string_view name, std::uint64_t min, std::uint64_t max,
                            const std::function<void(ProgressState&)>& job)
{
    const std::uint64_t generation = m_dataGeneration;
    QPointer<CHexDlgSearch> self(this);
    // The progress dialog belongs to the window around the view, so it outlives this dialog
    // should the view's window go meanwhile.
    QWidget* viewWnd = m_view.GetWindowByKind(HexWindowKind::View);
    QPointer<CHexDlgCallback> dialog = new CHexDlgCallback(
        QString::fromLatin1(name.data(), static_cast<int>(name.size())), min, max, viewWnd != nullptr ? viewWnd->window() : this);
    m_workerState = dialog->SharedState();
    try {
        m_worker = std::thread([state = m_workerState, &job] { job(*state); });
    } catch (const std::system_error&) {
        // No thread to be had: the search runs here, without the dialog.
        delete dialog.data();
        job(*m_workerState);
        return true;
    }
    dialog->doModal();
    delete dialog.data();
    if (!self)
        return false; // this dialog went meanwhile; its destructor stopped the worker
    StopWorker();     // a dialog that ended any other way stops the search as well
    return generation == m_dataGeneration;
}

//
// Controls.
//

void CHexDlgSearch::onOK()
{
    OnSearchForward();
}

void CHexDlgSearch::onCancel()
{
    if (QWidget* viewWnd = m_view.GetWindowByKind(HexWindowKind::View))
        viewWnd->setFocus();
    DialogBase::onCancel();
}

void CHexDlgSearch::OnInSelection()
{
    enableItem(StartId, isDlgButtonChecked(InSelectionId) != 1);
}

void CHexDlgSearch::OnModeChanged()
{
    const auto mode = static_cast<SearchMode>(combo(ModeId)->currentData().toInt());
    if (m_state.SetMode(mode))
        ShowReset();
    const SearchModeInfo& info = ModeInfo(mode);
    enableItem(WildcardId, info.wildcard);
    enableItem(MatchCaseId, info.matchCase);
    enableItem(BigEndianId, info.bigEndian);
    QString cue;
    if (mode == SearchMode::FileTime) {
        const auto [dateStyle, separator] = m_view.GetDateStyle();
        cue = QString::fromStdU16String(DateFormatPattern(dateStyle, separator));
    }
    for (tarvix::ComboBox* box : {FindCombo(), ReplaceCombo()})
        box->lineEdit()->setPlaceholderText(cue);
}

void CHexDlgSearch::UpdateButtons()
{
    if (!m_view.IsCreated() || !m_view.HasData())
        return;
    const bool writable = m_view.IsWritable();
    const bool hasFind = !FindCombo()->currentText().isEmpty();
    const bool hasReplace = !ReplaceCombo()->currentText().isEmpty();
    enableItem(ReplaceWithId, writable);
    for (const int id : {SearchForwardId, SearchBackwardId, FindAllId})
        enableItem(id, hasFind);
    for (const int id : {ReplaceId, ReplaceAllId})
        enableItem(id, writable && hasFind && hasReplace);
}

void CHexDlgSearch::changeEvent(QEvent* event)
{
    DialogBase::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !m_initialised)
        return;
    if (isActiveWindow()) {
        setWindowOpacity(1.0);
        FindCombo()->setFocus();
        UpdateButtons();
    } else {
        setWindowOpacity(kInactiveOpacity);
    }
}

//
// The results list.
//

QString CHexDlgSearch::CellText(int row, int column) const
{
    const auto& results = m_state.Results();
    if (row < 0 || static_cast<std::size_t>(row) >= results.size())
        return {};
    switch (column) {
    case 0: return QString::number(row + 1);
    case 1: return Hex(results[static_cast<std::size_t>(row)]);
    default: return {};
    }
}

void CHexDlgSearch::UpdateRowCount()
{
    if (m_list && m_list->IsCreated())
        m_list->SetItemCount(static_cast<int>(std::min<std::size_t>(m_state.Results().size(), INT32_MAX)));
}

void CHexDlgSearch::SelectResultRow(int row)
{
    if (row < 0)
        return;
    // The dialog's own choice: not the user's, which would select in the view again.
    m_selectingRows = true;
    m_list->DeselectAll();
    m_list->SelectRow(row, true);
    m_selectingRows = false;
    m_list->EnsureVisible(row);
}

void CHexDlgSearch::OnItemSelected(int row)
{
    const auto& results = m_state.Results();
    if (m_selectingRows || row < 0 || static_cast<std::size_t>(row) >= results.size())
        return;
    setItemText(StartId, Hex(results[static_cast<std::size_t>(row)]));
    // The row just chosen goes last, so the view scrolls to it.
    const std::uint64_t size = m_state.OccurrenceSize();
    VecRegion regions;
    for (const int r : m_list->GetSelectedRows()) {
        if (r != row && r >= 0 && static_cast<std::size_t>(r) < results.size())
            regions.push_back({results[static_cast<std::size_t>(r)], size, 0});
    }
    regions.push_back({results[static_cast<std::size_t>(row)], size, 0});
    SelectFound(regions);
}

void CHexDlgSearch::OnItemRightClicked(int, int, QPoint globalPos)
{
    const bool any = m_list->GetItemCount() > 0;
    for (QAction* action : m_menu->actions())
        action->setEnabled(any || action->isSeparator());
    m_menu->popup(globalPos);
}

void CHexDlgSearch::OnAddBookmarks()
{
    IHexBookmarks* store = m_view.GetBookmarkStore();
    if (store == nullptr)
        return;
    const auto& results = m_state.Results();
    HEXBOOKMARK bookmark;
    bookmark.description = m_state.SearchText();
    bookmark.clrBk = kBookmarkBk;
    bookmark.clrText = RGB(0, 0, 0);
    for (const int row : m_list->GetSelectedRows()) {
        if (row < 0 || static_cast<std::size_t>(row) >= results.size())
            continue;
        bookmark.regions = {{results[static_cast<std::size_t>(row)], m_state.OccurrenceSize(), 0}};
        store->Add(bookmark, false);
    }
    m_view.Refresh();
}

void CHexDlgSearch::OnSelectAll()
{
    m_selectingRows = true;
    m_list->selectAll();
    m_selectingRows = false;
}

void CHexDlgSearch::OnClearAll()
{
    m_state.ClearAll();
    UpdateRowCount();
}

} // namespace HEXVIEW::INTERNAL
