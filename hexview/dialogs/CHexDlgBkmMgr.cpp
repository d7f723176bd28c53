#include "hexview/dialogs/CHexDlgBkmMgr.h"

#include "hexview/HexColor.h"
#include "hexview/IHexView.h"
#include "hexview/core/HexNumberText.h"
#include "platform/ui/ColorDialogService.h"
#include "platform/ui/MessageBoxService.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

namespace HEXVIEW::INTERNAL {
namespace {

using tarvix::ControlKind;
using tarvix::ControlRow;
using D = CHexDlgBkmMgr;
namespace Style = tarvix::Style;

constexpr ControlRow kControls[] = {
    {ControlKind::Custom, D::ListId, "", {2, 2, 361, 246}, Style::OwnerData | Style::Border | Style::TabStop},
    {ControlKind::CheckBox, D::HexNumbersId, "Hex numbers", {10, 253, 58, 8}, Style::TabStop},
    {ControlKind::Custom, D::ToggleId, "", {177, 256, 11, 11}, Style::TabStop},
    {ControlKind::DefPushButton, tarvix::IDOK, "Close", {313, 251, 50, 14}, Style::TabStop},
    {ControlKind::GroupBox, D::GroupId, "", {2, 265, 361, 75}},
    {ControlKind::LText, D::OffsetLabelId, "Offset:", {6, 271, 24, 8}},
    {ControlKind::LText, D::SizeLabelId, "Size:", {93, 271, 16, 8}},
    {ControlKind::LText, D::BkLabelId, "Bk color:", {184, 271, 28, 8}},
    {ControlKind::LText, D::TextLabelId, "Text color:", {249, 271, 36, 8}},
    {ControlKind::Edit, D::OffsetId, "", {6, 279, 81, 14}, Style::TabStop},
    {ControlKind::Edit, D::SizeId, "", {92, 279, 81, 14}, Style::TabStop},
    {ControlKind::Custom, D::BkColorId, "", {183, 279, 55, 14}, Style::TabStop},
    {ControlKind::Custom, D::TextColorId, "", {247, 279, 55, 14}, Style::TabStop},
    {ControlKind::LText, D::DescLabelId, "Description:", {6, 294, 39, 8}},
    {ControlKind::Custom, D::DescriptionId, "", {6, 303, 297, 33}, Style::TabStop},
    {ControlKind::PushButton, D::SaveId, "Save", {311, 322, 50, 14}, Style::TabStop},
};

constexpr tarvix::DialogTemplate kTemplate{D::TemplateId,
                                           "Bookmarks Manager",
                                           tarvix::DialogStyle::Resizable | tarvix::DialogStyle::ToolWindow,
                                           {"MS Shell Dlg", 8},
                                           365,
                                           342,
                                           kControls};

// The list grows with the dialog; the bottom row follows the bottom edge, the toggle stays in the
// middle, Close and Save keep to the right.
constexpr tarvix::DynamicMove kMoves[] = {
    {D::ListId, 0, 0, 100, 100},      {D::HexNumbersId, 0, 100, 0, 0}, {D::ToggleId, 50, 100, 0, 0},
    {tarvix::IDOK, 100, 100, 0, 0},   {D::GroupId, 0, 100, 100, 0},    {D::OffsetLabelId, 0, 100, 0, 0},
    {D::SizeLabelId, 0, 100, 0, 0},   {D::BkLabelId, 0, 100, 0, 0},    {D::TextLabelId, 0, 100, 0, 0},
    {D::OffsetId, 0, 100, 0, 0},      {D::SizeId, 0, 100, 0, 0},       {D::BkColorId, 0, 100, 0, 0},
    {D::TextColorId, 0, 100, 0, 0},   {D::DescLabelId, 0, 100, 0, 0},  {D::DescriptionId, 0, 100, 0, 0},
    {D::SaveId, 100, 100, 0, 0},
};

// Enabled and disabled together.
constexpr int kDetailControls[] = {D::OffsetId, D::SizeId, D::BkColorId, D::TextColorId, D::DescriptionId, D::SaveId};
// Shown and hidden together by the toggle.
constexpr int kDetailArea[] = {D::GroupId,   D::OffsetLabelId, D::SizeLabelId, D::BkLabelId,     D::TextLabelId, D::OffsetId,
                               D::SizeId,    D::BkColorId,     D::TextColorId, D::DescLabelId,   D::DescriptionId, D::SaveId};

struct Column {
    const char* heading;
    int width;
};
constexpr Column kColumns[] = {{"", 40}, {"Offset", 80}, {"Size", 80}, {"Description", 250}, {"Colors", 65}};
constexpr int kColorsColumn = 4;

constexpr tarvix::MenuItemRow kMenu[] = {{D::RemoveCmd, "Remove"}, {tarvix::kSeparator, ""}, {D::RemoveAllCmd, "Remove All"}};

constexpr double kInactiveOpacity = 150.0 / 255.0;

} // namespace

const tarvix::MessageMapEntry CHexDlgBkmMgr::kMessageMap[] = {
    tarvix::onNotify(tarvix::BN_CLICKED, HexNumbersId, tarvix::handlerOf<&CHexDlgBkmMgr::OnHexNumbers>),
    tarvix::onNotify(tarvix::BN_CLICKED, ToggleId, tarvix::handlerOf<&CHexDlgBkmMgr::OnToggle>),
    tarvix::onNotify(tarvix::BN_CLICKED, SaveId, tarvix::handlerOf<&CHexDlgBkmMgr::OnSave>),
    tarvix::onCommand(RemoveCmd, tarvix::handlerOf<&CHexDlgBkmMgr::OnRemove>),
    tarvix::onCommand(RemoveAllCmd, tarvix::handlerOf<&CHexDlgBkmMgr::OnRemoveAll>),
};

CHexDlgBkmMgr::CHexDlgBkmMgr(IHexView& view, CHexBookmarks& store, QWidget* parent)
    : HexToolDialog(kTemplate, kMessageMap, view, parent)
    , m_store(store)
{
}

void CHexDlgBkmMgr::onInitDialog()
{
    HexToolDialog::onInitDialog();
    using namespace REPORTLIST;
    m_list = MakeReportList();
    m_list->CreateOnDialog(ListId, this);
    m_list->SetOwner(this);
    m_list->SetSortable(true, {}, SortMode::Text);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_list->InsertColumn(i, QString::fromLatin1(kColumns[i].heading), LVCFMT_LEFT, kColumns[i].width);
    m_list->horizontalHeader()->setSectionsMovable(true);
    connect(m_list.get(), &IReportList::itemSelected, this, &CHexDlgBkmMgr::OnItemSelected);
    connect(m_list.get(), &IReportList::itemClicked, this, &CHexDlgBkmMgr::OnItemClicked);
    connect(m_list.get(), &IReportList::itemDoubleClicked, this, &CHexDlgBkmMgr::OnItemDoubleClicked);
    connect(m_list.get(), &IReportList::itemRightClicked, this, &CHexDlgBkmMgr::OnItemRightClicked);
    connect(m_list.get(), &IReportList::columnClicked, this, &CHexDlgBkmMgr::OnColumnClicked);

    m_menu = createPopupMenu(kMenu);

    m_toggle = new QToolButton;
    m_toggle->setCheckable(true);
    m_toggle->setIcon(style()->standardIcon(QStyle::SP_TitleBarUnshadeButton));
    m_toggle->setToolTip(QStringLiteral("Details"));
    replaceItem(ToggleId, m_toggle);
    m_toggle->setIconSize(m_toggle->size());
    connect(m_toggle, &QToolButton::clicked, this, [this] { dispatchCommand(ToggleId); });
    m_bkColor = new tarvix::ColorButton;
    replaceItem(BkColorId, m_bkColor);
    m_textColor = new tarvix::ColorButton;
    replaceItem(TextColorId, m_textColor);
    m_description = new QPlainTextEdit;
    m_description->setTabChangesFocus(true);
    replaceItem(DescriptionId, m_description);

    checkDlgButton(HexNumbersId, 1);
    m_hexNumbers = true;
    m_layout.start(*this, kMoves);
    // The dialog opens with its details folded away.
    m_toggle->setChecked(true);
    OnToggle();
    EnableDetails(false);
    UpdateRowCount();
}

//
// The list's rows.
//

QString CHexDlgBkmMgr::CellText(int row, int column) const
{
    const HEXBOOKMARK* b = m_store.FindByIndex(static_cast<std::uint64_t>(row));
    if (b == nullptr)
        return {};
    switch (column) {
    case 0: return QString::number(row + 1);
    case 1: return QString::fromStdU16String(FormatDlgNumber(b->Offset(), m_hexNumbers));
    case 2: return QString::fromStdU16String(FormatDlgNumber(b->Size(), m_hexNumbers));
    case 3: return QString::fromStdU16String(b->description);
    case kColorsColumn: return QStringLiteral("#Text");
    default: return {};
    }
}

std::optional<REPORTLIST::CellColor> CHexDlgBkmMgr::CellColorQuery(int row, int column) const
{
    if (column != kColorsColumn)
        return std::nullopt;
    const HEXBOOKMARK* b = m_store.FindByIndex(static_cast<std::uint64_t>(row));
    if (b == nullptr)
        return std::nullopt;
    return REPORTLIST::CellColor{b->clrBk, b->clrText};
}

void CHexDlgBkmMgr::UpdateRowCount()
{
    if (m_list && m_list->IsCreated())
        m_list->SetItemCount(static_cast<int>(std::min<std::uint64_t>(m_store.Count(), INT32_MAX)));
}

void CHexDlgBkmMgr::OnStoreChanged()
{
    if (!IsMade())
        return;
    UpdateRowCount();
    m_list->RedrawItems();
    if (m_editedId != 0 && !FindEdited())
        EnableDetails(false);
}

bool CHexDlgBkmMgr::FindEdited()
{
    // An add leaves the bookmark where it was: look there first, so adding many costs no pass
    // over the store for each.
    if (const HEXBOOKMARK* b = m_store.FindByIndex(m_editedIndex); b != nullptr && b->id == m_editedId)
        return true;
    const std::uint64_t count = m_store.Count();
    for (std::uint64_t i = 0; i < count; ++i) {
        if (m_store.FindByIndex(i)->id == m_editedId) {
            m_editedIndex = i;
            return true;
        }
    }
    return false;
}

//
// Details.
//

void CHexDlgBkmMgr::EnableDetails(bool enable)
{
    for (const int id : kDetailControls)
        enableItem(id, enable);
    if (!enable)
        m_editedId = 0;
}

void CHexDlgBkmMgr::ShowDetails(std::uint64_t index)
{
    const HEXBOOKMARK* b = m_store.FindByIndex(index);
    if (b == nullptr)
        return;
    m_editedId = b->id;
    m_editedIndex = index;
    m_bkColor->setColor(ToQColor(b->clrBk));
    m_textColor->setColor(ToQColor(b->clrText));
    setItemText(OffsetId, QString::fromStdU16String(FormatDlgNumber(b->Offset(), m_hexNumbers)));
    setItemText(SizeId, QString::fromStdU16String(FormatDlgNumber(b->Size(), m_hexNumbers)));
    m_description->setPlainText(QString::fromStdU16String(b->description));
}

void CHexDlgBkmMgr::OnItemSelected(int row)
{
    if (row < 0)
        return;
    m_store.GoToBookmark(static_cast<std::uint64_t>(row));
    ShowDetails(static_cast<std::uint64_t>(row));
    EnableDetails(m_editedId != 0);
}

void CHexDlgBkmMgr::OnItemClicked(int row, int column)
{
    if (row < 0 || column < 0)
        EnableDetails(false);
}

void CHexDlgBkmMgr::OnItemDoubleClicked(int row, int column)
{
    if (row >= 0 && column >= 0 && m_toggle->isChecked()) {
        m_toggle->setChecked(false);
        OnToggle();
    }
}

void CHexDlgBkmMgr::OnHexNumbers()
{
    m_hexNumbers = isDlgButtonChecked(HexNumbersId) == 1;
    m_list->RedrawItems();
}

void CHexDlgBkmMgr::OnToggle()
{
    const bool folded = m_toggle->isChecked();
    for (const int id : kDetailArea)
        showItem(id, !folded);
    // The dialog gives up (or takes back) the details' height; the controls stay put meanwhile.
    const int height = itemRectPx(GroupId).height();
    m_layout.changeDialogHeight(folded ? -height : height);
}

void CHexDlgBkmMgr::OnSave()
{
    if (m_editedId == 0)
        return;
    const BookmarkSave result = m_store.SaveBookmark(
        m_editedId, itemText(OffsetId).toStdU16String(), itemText(SizeId).toStdU16String(),
        {ToColorRef(m_bkColor->color()), ToColorRef(m_textColor->color())},
        m_description->toPlainText().toStdU16String());
    const char* refusal = result == BookmarkSave::BadOffset ? "Invalid offset format."
                          : result == BookmarkSave::BadSize ? "Invalid size format."
                          : result == BookmarkSave::ZeroSize ? "Size can't be zero!"
                                                             : nullptr;
    if (refusal != nullptr)
        tarvix::MessageBoxService::show(this, QString::fromLatin1(refusal), QStringLiteral("Format error"),
                                        tarvix::MsgButtons::Ok, tarvix::MsgIcon::Error);
}

//
// The context menu and sorting.
//

void CHexDlgBkmMgr::OnItemRightClicked(int row, int column, QPoint globalPos)
{
    for (QAction* action : m_menu->actions()) {
        const int id = action->data().toInt();
        if (id == RemoveCmd)
            action->setEnabled(row >= 0 && column >= 0);
        else if (id == RemoveAllCmd)
            action->setEnabled(m_list->GetItemCount() > 0);
    }
    m_menu->popup(globalPos);
}

void CHexDlgBkmMgr::OnRemove()
{
    // Ids first: a removal moves the bookmarks after it.
    std::vector<std::uint64_t> ids;
    for (const int row : m_list->GetSelectedRows()) {
        if (const HEXBOOKMARK* b = m_store.FindByIndex(static_cast<std::uint64_t>(row)))
            ids.push_back(b->id);
    }
    m_store.RemoveMany(ids);
    m_list->DeselectAll();
    EnableDetails(false);
    UpdateRowCount();
}

void CHexDlgBkmMgr::OnRemoveAll()
{
    m_store.RemoveAll();
    m_list->DeselectAll();
    EnableDetails(false);
    UpdateRowCount();
}

void CHexDlgBkmMgr::OnColumnClicked(int)
{
    if (m_store.HasExternalSource())
        return;
    m_store.SortBookmarks(m_list->GetSortColumn(), m_list->IsSortAscending());
    m_list->RedrawItems();
}

//
// Activation.
//

void CHexDlgBkmMgr::OnActivate(bool active)
{
    if (active) {
        if (m_awayToOwnWindow) {
            m_awayToOwnWindow = false; // back from its own colour chooser: the edits stay as they are
            return;
        }
        setWindowOpacity(1.0);
        OnActivated();
        return;
    }
    for (const QWidget* w = QApplication::activeWindow(); w != nullptr; w = w->parentWidget()) {
        if (w == this) {
            m_awayToOwnWindow = true;
            return;
        }
    }
    setWindowOpacity(kInactiveOpacity);
}

void CHexDlgBkmMgr::OnActivated()
{
    UpdateRowCount();
    m_list->DeselectAll();
    const std::uint64_t count = m_store.Count();
    if (count == 0) {
        EnableDetails(false);
        return;
    }
    // Removals may have left the current index past the end.
    const auto row = static_cast<int>(std::min<std::uint64_t>(
        static_cast<std::uint64_t>(std::max<std::int64_t>(m_store.CurrentIndex(), 0)), count - 1));
    m_list->SelectRow(row, true);
    m_list->EnsureVisible(row);
}

} // namespace HEXVIEW::INTERNAL
