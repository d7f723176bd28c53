#include "hexview/dialogs/CHexDlgTemplMgr.h"

#include "hexview/HexColor.h"
#include "hexview/IHexView.h"
#include "hexview/core/HexNumberText.h"
#include "hexview/core/HexNumbers.h"
#include "hexview/core/HexTemplateValues.h"
#include "hexview/core/HexValueAccess.h"
#include "hexview/dialogs/TemplateTreeModel.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FileDialogService.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/WindowMove.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <random>
#include <string>

namespace HEXVIEW::INTERNAL {
namespace {

using tarvix::ControlKind;
using tarvix::ControlRow;
using D = CHexDlgTemplMgr;
namespace Style = tarvix::Style;

constexpr ControlRow kControls[] = {
    {ControlKind::GroupBox, D::GroupId, "", {3, 0, 625, 45}},
    {ControlKind::LText, D::TemplatesLabelId, "Available templates:", {8, 11, 72, 8}},
    {ControlKind::ComboDropList, D::TemplatesId, "", {83, 9, 141, 100}, Style::Sorted | Style::TabStop},
    {ControlKind::PushButton, D::LoadId, "Load template...", {230, 8, 62, 14}, Style::TabStop},
    {ControlKind::PushButton, D::UnloadId, "Unload template", {298, 8, 62, 14}, Style::TabStop},
    {ControlKind::PushButton, D::RandomizeId, "Randomize colors", {366, 8, 62, 14}, Style::TabStop},
    {ControlKind::LText, D::ApplyLabelId, "Apply to offset:", {8, 28, 72, 8}},
    {ControlKind::Edit, D::OffsetId, "", {83, 26, 85, 12}, Style::TabStop},
    {ControlKind::PushButton, D::ApplyId, "Apply", {175, 25, 50, 14}, Style::TabStop},
    {ControlKind::CheckBox, D::TooltipsId, "Show tooltips", {230, 29, 57, 8}, Style::TabStop},
    {ControlKind::CheckBox, D::HighlightId, "Highlight selected", {289, 29, 72, 8}, Style::TabStop},
    {ControlKind::CheckBox, D::HexNumbersId, "Hex numbers", {363, 29, 55, 8}, Style::TabStop},
    {ControlKind::CheckBox, D::SwapEndianId, "Swap endianness", {420, 29, 66, 8}, Style::TabStop},
    {ControlKind::LText, D::OffsetLabelId, "Template offset:", {5, 49, 55, 8}},
    {ControlKind::LText, D::OffsetValueId, "", {62, 49, 50, 8}},
    {ControlKind::LText, D::SizeLabelId, "Template size:", {114, 49, 49, 8}},
    {ControlKind::LText, D::SizeValueId, "", {165, 49, 60, 8}},
    {ControlKind::Custom, D::SplitterId, "", {3, 60, 625, 254}},
    {ControlKind::Custom, D::TreeId, "", {3, 60, 137, 254}, Style::TabStop},
    {ControlKind::Custom, D::ListId, "", {141, 60, 487, 254}, Style::OwnerData | Style::Border | Style::TabStop},
    {ControlKind::Custom, D::CompactId, "", {616, 4, 11, 11}, Style::TabStop},
};

constexpr tarvix::DialogTemplate kTemplate{D::TemplateId,
                                           "Template Manager",
                                           tarvix::DialogStyle::Resizable | tarvix::DialogStyle::ToolWindow,
                                           {"MS Shell Dlg", 8},
                                           631,
                                           316,
                                           kControls};

// The tree and the list grow with the dialog (the tree in height only: the splitter gives the
// list the width), the top box grows in width, the compact button follows the right edge.
constexpr tarvix::DynamicMove kMoves[] = {
    {D::SplitterId, 0, 0, 100, 100},
    {D::GroupId, 0, 0, 100, 0},
    {D::CompactId, 100, 0, 0, 0},
};

// Hidden in compact mode.
constexpr int kTopControls[] = {D::TemplatesLabelId, D::TemplatesId, D::LoadId,      D::UnloadId,
                                D::RandomizeId,      D::ApplyLabelId, D::OffsetId,   D::ApplyId,
                                D::TooltipsId,       D::HighlightId,  D::HexNumbersId, D::SwapEndianId,
                                D::GroupId};
// Moved up by the top box's height in compact mode.
constexpr int kLowerControls[] = {D::OffsetLabelId, D::OffsetValueId, D::SizeLabelId, D::SizeValueId, D::SplitterId};
// Enabled while a template is loaded.
constexpr int kTemplateControls[] = {D::ApplyId, D::UnloadId, D::RandomizeId, D::OffsetId};

struct ColumnInfo {
    const char* heading;
    int width;
    int align;
    bool editable;
};
using REPORTLIST::LVCFMT_CENTER;
using REPORTLIST::LVCFMT_LEFT;
constexpr ColumnInfo kColumns[] = {
    {"Type", 85, LVCFMT_LEFT, false},       {"Name", 200, LVCFMT_LEFT, false},
    {"Offset", 50, LVCFMT_LEFT, false},     {"Size", 50, LVCFMT_LEFT, false},
    {"Data", 120, LVCFMT_LEFT, true},       {"Endianness", 65, LVCFMT_CENTER, false},
    {"Description", 100, LVCFMT_LEFT, true}, {"Colors", 57, LVCFMT_LEFT, false},
};

// The header menu's items, in order: every column but "Description".
constexpr D::Column kMenuColumns[] = {D::ColType,   D::ColName,       D::ColOffset, D::ColSize,
                                      D::ColData,   D::ColEndianness, D::ColColors};

constexpr COLORREF kParentRowBk = 0xEBEBEB;
constexpr COLORREF kBuiltInTypeText = 0xFF2A10;
constexpr COLORREF kCustomTypeText = 0x006E00;
constexpr COLORREF kStaticText = 0x960000;
constexpr int kMinTreeWidth = 100;
constexpr int kDragMargin = 10;

QString Number(std::uint64_t value, bool hex)
{
    return QString::fromStdU16String(FormatDlgNumber(value, hex));
}

QString TypeText(const TemplateField& f)
{
    if (f.type == TemplateFieldType::CustomType && f.customTypeId > 0 && f.owner != nullptr) {
        for (const TemplateCustomType& t : f.owner->customTypes) {
            if (t.id == f.customTypeId)
                return QString::fromStdU16String(t.name);
        }
    }
    return QString::fromStdU16String(std::u16string(TemplateTypeName(f.type)));
}

bool IsBuiltIn(TemplateFieldType type)
{
    return type != TemplateFieldType::CustomSize && type != TemplateFieldType::CustomType;
}

// Text in a header section or a cell keeps this far from the section's edges.
constexpr int kTextMargins = 8;

// A column's width: the table's, or more where the header caption needs it, and for the type
// column where the name of a type the program knows needs it, so neither is cut.
int ColumnWidth(const QWidget& list, const QHeaderView& header, int column)
{
    const ColumnInfo& c = kColumns[column];
    int width = std::max(c.width, header.fontMetrics().horizontalAdvance(QString::fromLatin1(c.heading)) + kTextMargins);
    if (column == D::ColType) {
        for (int t = 0; t <= static_cast<int>(TemplateFieldType::Guid); ++t) {
            const std::u16string_view name = TemplateTypeName(static_cast<TemplateFieldType>(t));
            width = std::max(width, list.fontMetrics().horizontalAdvance(QString::fromStdU16String(std::u16string(name)))
                                        + kTextMargins);
        }
    }
    return width;
}

} // namespace

const tarvix::MessageMapEntry CHexDlgTemplMgr::kMessageMap[] = {
    tarvix::onNotify(tarvix::BN_CLICKED, LoadId, tarvix::handlerOf<&CHexDlgTemplMgr::OnLoad>),
    tarvix::onNotify(tarvix::BN_CLICKED, UnloadId, tarvix::handlerOf<&CHexDlgTemplMgr::OnUnload>),
    tarvix::onNotify(tarvix::BN_CLICKED, RandomizeId, tarvix::handlerOf<&CHexDlgTemplMgr::OnRandomize>),
    tarvix::onNotify(tarvix::BN_CLICKED, ApplyId, tarvix::handlerOf<&CHexDlgTemplMgr::OnApply>),
    tarvix::onNotify(tarvix::BN_CLICKED, TooltipsId, tarvix::handlerOf<&CHexDlgTemplMgr::OnTooltips>),
    tarvix::onNotify(tarvix::BN_CLICKED, HighlightId, tarvix::handlerOf<&CHexDlgTemplMgr::OnHighlight>),
    tarvix::onNotify(tarvix::BN_CLICKED, HexNumbersId, tarvix::handlerOf<&CHexDlgTemplMgr::OnHexNumbers>),
    tarvix::onNotify(tarvix::BN_CLICKED, SwapEndianId, tarvix::handlerOf<&CHexDlgTemplMgr::OnSwapEndian>),
    tarvix::onNotify(tarvix::BN_CLICKED, CompactId, tarvix::handlerOf<&CHexDlgTemplMgr::OnCompact>),
    tarvix::onCommand(DisapplyCmd, tarvix::handlerOf<&CHexDlgTemplMgr::OnDisapply>),
    tarvix::onCommand(DisapplyAllCmd, tarvix::handlerOf<&CHexDlgTemplMgr::OnDisapplyAll>),
};

CHexDlgTemplMgr::CHexDlgTemplMgr(IHexView& view, CHexTemplates& store, QWidget* parent)
    : HexToolDialog(kTemplate, kMessageMap, view, parent)
    , m_store(store)
{
}

CHexDlgTemplMgr::~CHexDlgTemplMgr()
{
    m_store.SetListener(nullptr);
}

void CHexDlgTemplMgr::onInitDialog()
{
    HexToolDialog::onInitDialog();
    using namespace REPORTLIST;
    m_list = MakeReportList();
    m_list->CreateOnDialog(ListId, this);
    m_list->SetOwner(this);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        const ColumnInfo& c = kColumns[i];
        m_list->InsertColumn(i, QString::fromLatin1(c.heading), c.align, ColumnWidth(*m_list, *m_list->horizontalHeader(), i),
                             c.align, c.editable);
    }
    m_list->horizontalHeader()->setSectionsMovable(true);
    connect(m_list.get(), &IReportList::itemSelected, this, &CHexDlgTemplMgr::OnRowSelected);
    connect(m_list.get(), &IReportList::itemDoubleClicked, this, [this](int row, int) { OnRowOpened(row); });
    connect(m_list.get(), &IReportList::editDone, this, &CHexDlgTemplMgr::OnEditDone);
    connect(m_list.get(), &IReportList::hdrRButtonUp, this, &CHexDlgTemplMgr::OnHeaderRButtonUp);
    m_list->installEventFilter(this);

    m_tree = new QTreeView;
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The chosen item keeps its look while another control has the focus.
    QPalette pal = m_tree->palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    m_tree->setPalette(pal);
    m_model = new TemplateTreeModel(m_store, this);
    m_tree->setModel(m_model);
    replaceItem(TreeId, m_tree);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnTreeCurrentChanged(current); });
    connect(m_tree, &QWidget::customContextMenuRequested, this, &CHexDlgTemplMgr::OnTreeMenu);

    // The tree and the list side by side; the tree keeps at least 100 pixels.
    m_splitter = new QSplitter(Qt::Horizontal);
    const QRect treeRect = itemRectPx(TreeId);
    const QRect listRect = itemRectPx(ListId);
    replaceItem(SplitterId, m_splitter);
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(m_list.get());
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(std::max(listRect.left() - treeRect.right() - 1, 3));
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_tree->setMinimumWidth(kMinTreeWidth);
    m_splitter->setSizes({treeRect.width(), listRect.width()});

    m_treeMenu = new QMenu(this);
    for (const auto& [id, text] : {std::pair{DisapplyCmd, "Disapply template"}, {DisapplyAllCmd, "Disapply all"}}) {
        QAction* action = m_treeMenu->addAction(QString::fromLatin1(text));
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id = id] { dispatchCommand(id); });
    }
    m_headerMenu = new QMenu(this);
    for (std::size_t i = 0; i < std::size(kMenuColumns); ++i) {
        const int id = FirstColumnCmd + static_cast<int>(i);
        QAction* action = m_headerMenu->addAction(QString::fromLatin1(kColumns[kMenuColumns[i]].heading));
        action->setData(id);
        action->setCheckable(true);
        action->setChecked(true);
        connect(action, &QAction::triggered, this, [this, id] { OnColumnToggled(id); });
    }

    m_compact = new QToolButton;
    m_compact->setCheckable(true);
    m_compact->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    m_compact->setToolTip(QStringLiteral("Compact"));
    replaceItem(CompactId, m_compact);
    m_compact->setIconSize(m_compact->size());
    connect(m_compact, &QToolButton::clicked, this, [this] { dispatchCommand(CompactId); });

    for (const int id : {OffsetValueId, SizeValueId}) {
        QPalette valuePal = label(id)->palette();
        valuePal.setColor(QPalette::WindowText, ToQColor(kStaticText));
        label(id)->setPalette(valuePal);
    }

    setItemText(OffsetId, QStringLiteral("0x0"));
    connect(edit(OffsetId), &QLineEdit::returnPressed, this, &CHexDlgTemplMgr::OnApply);
    checkDlgButton(TooltipsId, m_store.TooltipsShown() ? 1 : 0);
    checkDlgButton(HighlightId, m_highlight ? 1 : 0);
    checkDlgButton(HexNumbersId, m_hexNumbers ? 1 : 0);
    m_layout.start(*this, kMoves);
    UpdateButtons();
    m_store.SetListener(this);
    for (const auto& templ : m_store.Templates())
        OnTemplateLoaded(*templ);
}

//
// The store's changes.
//

void CHexDlgTemplMgr::OnTemplateLoaded(const TemplateDef& templ)
{
    // The combo box keeps its names sorted; each item carries its template's id.
    tarvix::ComboBox* box = combo(TemplatesId);
    const QString name = QString::fromStdU16String(templ.name);
    int at = 0;
    while (at < box->count() && QString::compare(box->itemText(at), name, Qt::CaseInsensitive) <= 0)
        ++at;
    box->insertString(at, name);
    box->setItemData(at, templ.id);
    box->setCurSel(at);
    UpdateButtons();
}

void CHexDlgTemplMgr::OnTemplateUnloading(const TemplateDef& templ)
{
    // Whatever the list shows goes, of this template or another; the applications of this one
    // leave the tree one by one (OnDisapplying).
    ClearCurrent();
    tarvix::ComboBox* box = combo(TemplatesId);
    const int at = box->findData(templ.id);
    if (at >= 0)
        box->deleteString(at);
    box->setCurSel(box->count() > 0 ? 0 : -1);
    UpdateButtons();
}

void CHexDlgTemplMgr::OnApplied(const AppliedTemplate& app)
{
    m_treeChanging = true;
    m_model->AddApplication(app);
    m_treeChanging = false;
}

void CHexDlgTemplMgr::OnDisapplying(const AppliedTemplate& app)
{
    if (&app == m_currentApp)
        ClearCurrent();
    m_treeChanging = true;
    m_model->RemoveApplication(app);
    m_treeChanging = false;
}

void CHexDlgTemplMgr::ClearCurrent()
{
    if (m_currentApp == nullptr && m_currentFields == nullptr)
        return;
    m_listGuard = true;
    m_currentApp = nullptr;
    m_currentFields = nullptr;
    m_currentParent = QPersistentModelIndex();
    m_list->SetItemCount(0);
    m_list->RedrawItems();
    m_listGuard = false;
    UpdateStatics();
}

void CHexDlgTemplMgr::RefreshFieldList()
{
    if (m_list && isVisible())
        m_list->RedrawItems();
}

//
// Buttons.
//

std::int32_t CHexDlgTemplMgr::ChosenTemplateId() const
{
    const tarvix::ComboBox* box = combo(TemplatesId);
    const int at = box->getCurSel();
    return at >= 0 ? box->itemData(at).toInt() : 0;
}

void CHexDlgTemplMgr::UpdateButtons()
{
    const bool loaded = combo(TemplatesId)->count() > 0;
    for (const int id : kTemplateControls)
        enableItem(id, loaded);
}

void CHexDlgTemplMgr::UpdateStatics()
{
    const bool shown = m_currentApp != nullptr;
    setItemText(OffsetValueId, shown ? Number(m_currentApp->offset, m_hexNumbers) : QString());
    setItemText(SizeValueId,
                shown ? Number(static_cast<std::uint64_t>(m_currentApp->templ->size), m_hexNumbers) : QString());
}

void CHexDlgTemplMgr::OnLoad()
{
    const QString filter = QStringLiteral("Template files (*.json)|*.json|All files (*.*)|*.*||");
    const QStringList files = tarvix::FileDialogService::openMany(this, filter);
    for (const QString& path : files) {
        if (m_store.LoadTemplate(path) == 0)
            tarvix::MessageBoxService::show(this, QStringLiteral("Error loading a template:\n") + path,
                                            QFileInfo(path).fileName(), tarvix::MsgButtons::Ok,
                                            tarvix::MsgIcon::Error);
    }
}

void CHexDlgTemplMgr::OnUnload()
{
    if (const std::int32_t id = ChosenTemplateId(); id != 0)
        m_store.UnloadTemplate(id);
}

void CHexDlgTemplMgr::OnRandomize()
{
    const std::int32_t id = ChosenTemplateId();
    if (id == 0)
        return;
    std::mt19937 gen(std::random_device{}());
    m_store.RandomizeColors(id, gen);
    m_list->RedrawItems();
    RefreshView();
}

void CHexDlgTemplMgr::OnApply()
{
    const std::int32_t id = ChosenTemplateId();
    const auto offset = ParseNumber<std::uint64_t>(itemText(OffsetId).toStdU16String());
    if (id != 0 && offset)
        m_store.ApplyTemplate(*offset, id);
}

void CHexDlgTemplMgr::ApplyCurrent(std::uint64_t offset)
{
    if (const std::int32_t id = ChosenTemplateId(); IsMade() && id != 0)
        m_store.ApplyTemplate(offset, id);
}

void CHexDlgTemplMgr::OnTooltips()
{
    m_store.ShowTooltips(isDlgButtonChecked(TooltipsId) == 1);
}

void CHexDlgTemplMgr::OnHighlight()
{
    m_highlight = isDlgButtonChecked(HighlightId) == 1;
}

void CHexDlgTemplMgr::OnHexNumbers()
{
    m_hexNumbers = isDlgButtonChecked(HexNumbersId) == 1;
    UpdateStatics();
    m_list->RedrawItems();
}

void CHexDlgTemplMgr::OnSwapEndian()
{
    m_swapEndian = isDlgButtonChecked(SwapEndianId) == 1;
    m_list->RedrawItems();
}

void CHexDlgTemplMgr::onOK()
{
    // Enter reaches the offset edit and the list first (eventFilter); the dialog stays open.
}

bool CHexDlgTemplMgr::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list.get() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            // Enter opens the one chosen row, as a double-click does.
            if (const std::vector<int> rows = m_list->GetSelectedRows(); rows.size() == 1)
                OnRowOpened(rows.front());
            return true;
        }
    }
    return HexToolDialog::eventFilter(watched, event);
}

//
// The tree.
//

void CHexDlgTemplMgr::ShowFields(const TemplateFields* fields, const QModelIndex& parentNode)
{
    m_currentParent = parentNode;
    m_list->DeselectAll();
    if (fields != m_currentFields) {
        m_currentFields = fields;
        m_list->SetItemCount(fields != nullptr ? static_cast<int>(fields->size()) : 0);
    }
    m_list->RedrawItems();
}

void CHexDlgTemplMgr::OnTreeCurrentChanged(const QModelIndex& current)
{
    if (!current.isValid())
        return;
    if (m_treeChanging)
        return; // an item went, and the tree chose another: the list stays as it is
    TemplateField* field = m_model->FieldOf(current);
    if (m_treeSelecting) {
        HighlightField(field); // chosen from the list
        return;
    }
    m_listGuard = true;
    const bool leaf = field != nullptr && field->IsLeaf();
    const QModelIndex parentNode = leaf ? current.parent() : current;
    m_currentApp = m_model->ApplicationOf(current);
    ShowFields(m_model->ChildFieldsOf(parentNode), parentNode);
    UpdateStatics();
    if (leaf) {
        m_list->SelectRow(current.row(), true);
        m_list->EnsureVisible(current.row());
    }
    HighlightField(field);
    m_listGuard = false;
}

void CHexDlgTemplMgr::SelectTreeItem(const QModelIndex& index)
{
    m_treeSelecting = true;
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    m_treeSelecting = false;
}

void CHexDlgTemplMgr::OnTreeMenu(QPoint pos)
{
    const QModelIndex hit = m_tree->indexAt(pos);
    if (hit.isValid())
        m_tree->setCurrentIndex(hit);
    const bool applied = m_store.HasApplied();
    for (QAction* action : m_treeMenu->actions())
        action->setEnabled(applied && (action->data().toInt() == DisapplyAllCmd || hit.isValid()));
    m_treeMenu->popup(m_tree->viewport()->mapToGlobal(pos));
}

void CHexDlgTemplMgr::OnDisapply()
{
    const AppliedTemplate* app = m_model->ApplicationOf(m_tree->currentIndex());
    if (app != nullptr)
        m_store.DisapplyById(app->id);
}

void CHexDlgTemplMgr::OnDisapplyAll()
{
    m_store.DisapplyAll();
}

void CHexDlgTemplMgr::HighlightField(const TemplateField* field)
{
    if (!m_highlight || field == nullptr || m_currentApp == nullptr || !m_view.HasData())
        return;
    const std::uint64_t size = static_cast<std::uint64_t>(field->size);
    const std::uint64_t start = m_currentApp->offset + static_cast<std::uint64_t>(field->offset);
    // A field beyond the data end (or past the top of the offsets) selects nothing.
    if (start < m_currentApp->offset || size == 0 || !FitsInside(start, size, m_view.GetDataSize()))
        return;
    m_view.SetSelection({{start, size, 0}}, true, false);
    if (!m_view.GetOffsetVisibility(start).IsInView())
        m_view.ScrollToOffset(start, -1);
}

//
// The list.
//

TemplateField* CHexDlgTemplMgr::FieldOfRow(int row) const
{
    if (m_currentFields == nullptr || row < 0 || static_cast<std::size_t>(row) >= m_currentFields->size())
        return nullptr;
    return (*m_currentFields)[static_cast<std::size_t>(row)].get();
}

QString CHexDlgTemplMgr::CellText(int row, int column) const
{
    const TemplateField* f = FieldOfRow(row);
    if (f == nullptr)
        return {};
    const TemplateValueStyle style{m_hexNumbers, m_swapEndian, m_view.GetDateStyle().first,
                                   m_view.GetDateStyle().second};
    switch (column) {
    case ColType: return TypeText(*f);
    case ColName: return QString::fromStdU16String(f->name);
    case ColOffset: return Number(static_cast<std::uint64_t>(f->offset), m_hexNumbers);
    case ColSize: return Number(static_cast<std::uint64_t>(f->size), m_hexNumbers);
    case ColData: {
        // Values show only while the whole application lies inside the data.
        const int size = TemplateValueSize(*f);
        if (size == 0 || m_currentApp == nullptr || !m_view.HasData()
            || !FitsData(*m_currentApp, m_view.GetDataSize()))
            return {};
        const std::uint64_t at = m_currentApp->offset + static_cast<std::uint64_t>(f->offset);
        return QString::fromStdU16String(
            FormatTemplateValue(*f, m_view.GetDataSpan({at, static_cast<std::uint64_t>(size), 0}), style));
    }
    case ColEndianness: return ShownBigEndian(*f, style) ? QStringLiteral("big") : QStringLiteral("little");
    case ColDescription: return QString::fromStdU16String(f->description);
    case ColColors: return QStringLiteral("#Text");
    default: return {};
    }
}

std::optional<REPORTLIST::CellColor> CHexDlgTemplMgr::CellColorQuery(int row, int column) const
{
    const TemplateField* f = FieldOfRow(row);
    if (f == nullptr)
        return std::nullopt;
    if (column == ColColors)
        return REPORTLIST::CellColor{f->clrBk, f->clrText};
    if (!f->IsLeaf()) {
        REPORTLIST::CellColor clr{kParentRowBk, REPORTLIST::kDefaultColor};
        if (column == ColType) {
            if (IsBuiltIn(f->type))
                clr.clrText = kBuiltInTypeText;
            else if (f->type == TemplateFieldType::CustomType && f->customTypeId > 0)
                clr.clrText = kCustomTypeText;
        }
        return clr;
    }
    if (column == ColType && IsBuiltIn(f->type))
        return REPORTLIST::CellColor{REPORTLIST::kDefaultColor, kBuiltInTypeText};
    return std::nullopt;
}

bool CHexDlgTemplMgr::EditBegin(int row, int column)
{
    const TemplateField* f = FieldOfRow(row);
    if (f == nullptr || !f->IsLeaf())
        return false;
    // Custom sizes have a value only at the widths of numbers.
    return column != ColData || f->type != TemplateFieldType::CustomSize || TemplateValueSize(*f) != 0;
}

void CHexDlgTemplMgr::OnEditDone(int row, int column, const QString& text)
{
    TemplateField* f = FieldOfRow(row);
    if (f == nullptr)
        return;
    if (column == ColDescription) {
        f->description = text.toStdU16String();
        m_list->RedrawItems();
        RefreshView();
    } else if (column == ColData) {
        SetValue(*f, text);
    }
}

void CHexDlgTemplMgr::SetValue(TemplateField& field, const QString& text)
{
    if (!m_view.HasData() || m_currentApp == nullptr)
        return;
    const TemplateValueStyle style{m_hexNumbers, m_swapEndian, m_view.GetDateStyle().first,
                                   m_view.GetDateStyle().second};
    const TemplateValueEdit edit = ParseTemplateValue(field, text.toStdU16String(), style);
    if (edit.result == TemplateEdit::Refused) {
        tarvix::MessageBoxService::show(this, QStringLiteral("Incorrect input data."),
                                        QStringLiteral("Incorrect input"), tarvix::MsgButtons::Ok,
                                        tarvix::MsgIcon::Error);
        return;
    }
    if (edit.result == TemplateEdit::Ignored)
        return;
    const std::uint64_t at = m_currentApp->offset + static_cast<std::uint64_t>(field.offset);
    // A value past the data end (or on read-only data) is not written, and the cell shows the data.
    if (at >= m_currentApp->offset)
        WriteBytes(m_view, at, edit.bytes);
    RefreshView();
}

void CHexDlgTemplMgr::OnRowSelected(int row)
{
    if (m_listGuard || !m_currentParent.isValid())
        return;
    SelectTreeItem(m_model->index(row, 0, m_currentParent));
}

void CHexDlgTemplMgr::OnRowOpened(int row)
{
    const TemplateField* f = FieldOfRow(row);
    if (f == nullptr || f->IsLeaf() || !m_currentParent.isValid())
        return;
    // The list steps into the field; the tree keeps its choice and only opens the node.
    m_listGuard = true;
    const QModelIndex node = m_model->index(row, 0, m_currentParent);
    m_tree->expand(node);
    ShowFields(&f->children, node);
    m_listGuard = false;
}

void CHexDlgTemplMgr::OnHeaderRButtonUp(int)
{
    m_headerMenu->popup(QCursor::pos());
}

void CHexDlgTemplMgr::OnColumnToggled(int id)
{
    const auto i = static_cast<std::size_t>(id - FirstColumnCmd);
    if (i >= std::size(kMenuColumns))
        return;
    QAction* action = m_headerMenu->actions().at(static_cast<qsizetype>(i));
    m_list->HideColumn(kMenuColumns[i], !action->isChecked());
}

//
// Compact mode and moving the window by its surface.
//

void CHexDlgTemplMgr::OnCompact()
{
    const bool compact = m_compact->isChecked();
    for (const int id : kTopControls)
        showItem(id, !compact);
    const int step = itemRectPx(GroupId).height();
    for (const int id : kLowerControls)
        moveItemPx(id, itemRectPx(id).translated(0, compact ? -step : step));
    // Without a caption the window is moved by a drag on its surface (mousePressEvent). The
    // caption goes and comes on the window as it is: made anew, the window would lose the focus
    // and be put where Qt last believed it to be, which after a change of frame can be the
    // screen's corner. Its top-left corner stays, so the caption comes back where the window's
    // top was, never above the screen. The corner is the window system's: Qt's can still count
    // a frame the window no longer has, or not yet one it has. The window is put there by its
    // frame before the frame changes, so that the window manager keeps the frame's corner as it
    // changes the frame: asked for after the change, the place races with the change itself.
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::FramelessWindowHint, compact);
    QWindow* handle = testAttribute(Qt::WA_WState_Created) ? windowHandle() : nullptr;
    const QPoint corner = handle != nullptr ? tarvix::WindowMove::framePosition(*handle) : QPoint();
    m_layout.changeDialogHeight(compact ? -step : step);
    if (handle != nullptr) {
        handle->setFramePosition(corner);
        overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        setWindowFlags(flags);
    }
}

void CHexDlgTemplMgr::mousePressEvent(QMouseEvent* event)
{
    m_dragFrom.reset();
    const QPoint pt = event->position().toPoint();
    const int listTop = m_splitter != nullptr ? m_splitter->mapTo(this, QPoint(0, 0)).y() : 0;
    // A disabled control hands its presses on to the dialog; they are still presses on a control.
    // The group box and the texts are part of the surface.
    const QWidget* under = childAt(pt);
    const bool surface = under == nullptr || under == clientArea() || under == item(GroupId)
        || qobject_cast<const QLabel*>(under) != nullptr;
    if (event->button() == Qt::LeftButton && surface && pt.y() < listTop && pt.x() > kDragMargin
        && pt.x() < width() - kDragMargin) {
        // The move starts only once the pointer moves with the button held: handed to the window
        // system on a click, whose button is up before the window system takes the pointer, the
        // window would follow the pointer with no button held.
        m_dragFrom = event->globalPosition().toPoint();
        event->accept();
        return;
    }
    HexToolDialog::mousePressEvent(event);
}

void CHexDlgTemplMgr::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragFrom && event->buttons().testFlag(Qt::LeftButton)) {
        const QPoint pointer = event->globalPosition().toPoint();
        if ((pointer - *m_dragFrom).manhattanLength() >= QApplication::startDragDistance()) {
            const QPoint from = *m_dragFrom;
            m_dragFrom.reset();
            tarvix::WindowMove::start(*this, from, event->position().toPoint(), pointer);
        }
        event->accept();
        return;
    }
    m_dragFrom.reset();
    HexToolDialog::mouseMoveEvent(event);
}

void CHexDlgTemplMgr::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragFrom.reset();
    HexToolDialog::mouseReleaseEvent(event);
}

} // namespace HEXVIEW::INTERNAL
