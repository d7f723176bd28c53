#include "hexview/dialogs/CHexDlgDataInterp.h"

#include "hexview/IHexView.h"
#include "hexview/core/HexTime.h"
#include "hexview/core/HexValueAccess.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/Utf8Text.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>

namespace HEXVIEW::INTERNAL {
namespace {

using tarvix::ControlKind;
using tarvix::ControlRow;

constexpr ControlRow kControls[] = {
    {ControlKind::Custom, CHexDlgDataInterp::GridId, "", {0, 0, 275, 288}},
    {ControlKind::CheckBox, CHexDlgDataInterp::HexNumbersId, "Hex numbers", {10, 295, 55, 8}},
    {ControlKind::CheckBox, CHexDlgDataInterp::BigEndianId, "Big-endian", {70, 295, 47, 8}},
};

constexpr tarvix::DialogTemplate kTemplate{CHexDlgDataInterp::TemplateId, "Data Interpreter",
                                           tarvix::DialogStyle::ToolWindow,
                                           {"MS Shell Dlg", 8}, 275, 310, kControls};

constexpr int kTypeColumnWidth = 150;

// Only the value column opens an editor; a row's own flags say whether it may.
class ValueColumnDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return index.column() == 1 ? QStyledItemDelegate::createEditor(parent, option, index) : nullptr;
    }
};

QTreeWidgetItem* GroupItem(const QString& name)
{
    auto* item = new QTreeWidgetItem(QStringList{name});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

const tarvix::MessageMapEntry CHexDlgDataInterp::kMessageMap[] = {
    tarvix::onCommand(HexNumbersId, tarvix::handlerOf<&CHexDlgDataInterp::OnOptionClicked>),
    tarvix::onCommand(BigEndianId, tarvix::handlerOf<&CHexDlgDataInterp::OnOptionClicked>),
};

CHexDlgDataInterp::CHexDlgDataInterp(IHexView& view, QWidget* parent)
    : HexToolDialog(kTemplate, kMessageMap, view, parent)
{
}

void CHexDlgDataInterp::onInitDialog()
{
    HexToolDialog::onInitDialog();
    checkDlgButton(HexNumbersId, m_opt.hexNumbers ? 1 : 0);
    checkDlgButton(BigEndianId, m_opt.bigEndian ? 1 : 0);

    m_grid = new QTreeWidget;
    m_grid->setColumnCount(2);
    m_grid->setHeaderLabels({QStringLiteral("Data type"), QStringLiteral("Value")});
    m_grid->setItemDelegate(new ValueColumnDelegate(m_grid));
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed);
    m_grid->setRootIsDecorated(true);
    replaceItem(GridId, m_grid);

    std::array<QTreeWidgetItem*, kDataInterpGroupNames.size()> groups{};
    for (std::size_t g = 0; g < groups.size(); ++g)
        groups[g] = GroupItem(tarvix::fromUtf8(kDataInterpGroupNames[g]));
    QTreeWidgetItem* guidTime = GroupItem(tarvix::fromUtf8(kDataInterpGuidTimeGroup));
    for (std::size_t i = 0; i < kDataInterpRows.size(); ++i) {
        const DataInterpRow& row = kDataInterpRows[i];
        auto* item = new QTreeWidgetItem(QStringList{tarvix::fromUtf8(row.label), QStringLiteral("0")});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_items[i] = item;
        if (row.child) {
            guidTime->addChild(item);
            continue;
        }
        groups[static_cast<std::size_t>(row.group)]->addChild(item);
        if (row.type == DataInterpType::Guid)
            groups[static_cast<std::size_t>(row.group)]->addChild(guidTime);
    }
    for (QTreeWidgetItem* group : groups) {
        m_grid->addTopLevelItem(group);
        group->setFirstColumnSpanned(true);
    }
    guidTime->setFirstColumnSpanned(true);
    m_grid->expandAll();
    m_grid->header()->resizeSection(0, kTypeColumnWidth);

    connect(m_grid, &QTreeWidget::itemChanged, this, &CHexDlgDataInterp::OnItemChanged);
    connect(m_grid, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnCurrentItemChanged(current); });
}

QTreeWidgetItem* CHexDlgDataInterp::RowItem(DataInterpType type) const
{
    for (std::size_t i = 0; i < kDataInterpRows.size(); ++i) {
        if (kDataInterpRows[i].type == type)
            return m_items[i];
    }
    return nullptr;
}

const DataInterpRow* CHexDlgDataInterp::RowOf(const QTreeWidgetItem* item) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return (item != nullptr && it != m_items.end()) ? &kDataInterpRows[static_cast<std::size_t>(it - m_items.begin())]
                                                    : nullptr;
}

void CHexDlgDataInterp::ShowValuesAt(std::uint64_t offset)
{
    if (m_grid == nullptr || !m_view.IsCreated())
        return;
    const std::uint64_t size = m_view.GetDataSize();
    if (offset >= size)
        return;
    const bool writable = m_view.IsWritable();
    m_offset = offset;

    // Sixteen bytes serve every row; fewer are left near the end.
    std::array<std::uint8_t, 16> bytes{};
    const SpanByte span = m_view.GetDataSpan({offset, std::min<std::uint64_t>(bytes.size(), size - offset), 0});
    const std::size_t available = span.size();
    std::copy_n(span.begin(), available, bytes.begin());

    const QSignalBlocker blocker(m_grid); // the texts set here are no edits
    for (std::size_t i = 0; i < kDataInterpRows.size(); ++i) {
        const DataInterpRow& row = kDataInterpRows[i];
        QTreeWidgetItem* item = m_items[i];
        const bool fits = row.size <= available;
        const SpanCByte rowBytes(bytes.data(), row.size);
        item->setText(1, fits ? QString::fromStdU16String(FormatDataInterp(row.type, rowBytes, m_opt))
                              : QStringLiteral("0"));
        Qt::ItemFlags flags = Qt::ItemIsSelectable;
        if (fits)
            flags |= Qt::ItemIsEnabled;
        if (fits && writable)
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
    }
}

void CHexDlgDataInterp::OnOptionClicked()
{
    m_opt.hexNumbers = isDlgButtonChecked(HexNumbersId) == 1;
    m_opt.bigEndian = isDlgButtonChecked(BigEndianId) == 1;
    ShowValuesAt(m_offset);
}

void CHexDlgDataInterp::OnItemChanged(QTreeWidgetItem* item, int column)
{
    const DataInterpRow* row = RowOf(item);
    if (column != 1 || row == nullptr)
        return;
    if (!m_view.IsWritable()) {
        ShowValuesAt(m_offset); // the data went read-only under an open edit: the row shows it again
        return;
    }
    // The bytes there now: the GUID time row keeps the rest of its GUID.
    std::array<std::uint8_t, 16> current{};
    const SpanByte span = m_view.GetDataSpan({m_offset, row->size, 0});
    std::copy_n(span.begin(), std::min(span.size(), current.size()), current.begin());
    const auto bytes = span.size() == row->size
        ? ParseDataInterp(row->type, item->text(1).toStdU16String(), SpanCByte(current.data(), row->size), m_opt)
        : std::nullopt;
    if (bytes && WriteRow(*row, *bytes)) {
        RefreshView();
    } else {
        tarvix::MessageBoxService::show(this, QStringLiteral("Wrong number format or out of range."),
                                        QStringLiteral("Data error..."), tarvix::MsgButtons::Ok,
                                        tarvix::MsgIcon::Error);
    }
    ShowValuesAt(m_offset);
}

bool CHexDlgDataInterp::WriteRow(const DataInterpRow& row, const std::vector<std::uint8_t>& bytes)
{
    // One value of the row's size: one undo step.
    return bytes.size() == row.size && WriteBytes(m_view, m_offset, bytes);
}

void CHexDlgDataInterp::OnCurrentItemChanged(QTreeWidgetItem* item)
{
    if (const DataInterpRow* row = RowOf(item))
        SetHighlight(row->size);
}

void CHexDlgDataInterp::SetHighlight(std::uint64_t size)
{
    m_highlight = size;
    RefreshView();
}

void CHexDlgDataInterp::OnActivate(bool active)
{
    if (!active) {
        SetHighlight(0);
        return;
    }
    if (!m_view.IsCreated())
        return;
    const auto [style, separator] = m_view.GetDateStyle();
    m_opt.dateStyle = style;
    m_opt.separator = separator;
    setWindowTitle(QStringLiteral("Date/Time format is: ")
                   + QString::fromStdU16String(DateFormatPattern(style, separator)));
    if (m_view.HasData())
        ShowValuesAt(m_view.GetCaretOffset());
}

void CHexDlgDataInterp::onEnd()
{
    // Hidden by Esc, Cancel or the close box: the view shows no highlight for a hidden window.
    SetHighlight(0);
}

} // namespace HEXVIEW::INTERNAL
