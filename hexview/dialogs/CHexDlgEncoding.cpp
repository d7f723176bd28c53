#include "hexview/dialogs/CHexDlgEncoding.h"

#include "hexview/IHexView.h"
#include "platform/ui/ShellOpen.h"

#include <QHeaderView>

namespace HEXVIEW::INTERNAL {
namespace {

using tarvix::ControlKind;
using tarvix::ControlRow;
namespace Style = tarvix::Style;

constexpr ControlRow kControls[] = {
    {ControlKind::LText, -1,
     "Below are listed all the code pages that are installed in the system.\r\nEncodings with the max chars more "
     "than one byte are only partially supported, without proper indentation. Such encodings are red color "
     "highlighted.",
     {6, 4, 308, 26}},
    {ControlKind::Custom, CHexDlgEncoding::ListId, "", {4, 32, 311, 297}, Style::OwnerData | Style::Border},
};

constexpr tarvix::DialogTemplate kTemplate{CHexDlgEncoding::TemplateId, "Encoding", tarvix::DialogStyle::ToolWindow,
                                           {"MS Shell Dlg", 8}, 315, 329, kControls};

struct Column {
    const char* heading;
    int width;
};
constexpr Column kColumns[] = {{"Code page", 80}, {"Name", 280}, {"Max chars", 80}};

// Pages of more than one byte per character: white on red.
constexpr REPORTLIST::CellColor kWideColor{RGB(200, 80, 80), RGB(255, 255, 255)};

} // namespace

CHexDlgEncoding::CHexDlgEncoding(IHexView& view, QWidget* parent)
    : HexToolDialog(kTemplate, {}, view, parent)
{
}

void CHexDlgEncoding::onInitDialog()
{
    HexToolDialog::onInitDialog();
    using namespace REPORTLIST;
    m_rows = EncodingListRows();
    m_list = MakeReportList();
    m_list->CreateOnDialog(ListId, this);
    m_list->SetOwner(this);
    m_list->SetSortable(true);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_list->InsertColumn(i, QString::fromLatin1(kColumns[i].heading), LVCFMT_LEFT, kColumns[i].width);
    m_list->horizontalHeader()->setSectionsMovable(true);
    m_list->SetItemCount(static_cast<int>(m_rows.size()));
    connect(m_list.get(), &IReportList::itemSelected, this, &CHexDlgEncoding::OnItemSelected);
    connect(m_list.get(), &IReportList::linkClicked, this, &CHexDlgEncoding::OnLinkClicked);
    connect(m_list.get(), &IReportList::columnClicked, this, &CHexDlgEncoding::OnColumnClicked);
}

int CHexDlgEncoding::CodePageAt(int row) const
{
    return row >= 0 && static_cast<std::size_t>(row) < m_rows.size() ? m_rows[static_cast<std::size_t>(row)].codePage
                                                                     : -2;
}

QString CHexDlgEncoding::CellText(int row, int column) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return {};
    const CodePageInfo& info = m_rows[static_cast<std::size_t>(row)];
    switch (column) {
    case 0: return QString::number(info.codePage);
    case 1: return QString::fromStdString(info.name);
    case 2: return QString::number(info.maxChars);
    default: return {};
    }
}

std::optional<REPORTLIST::CellColor> CHexDlgEncoding::CellColorQuery(int row, int) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size() || m_rows[static_cast<std::size_t>(row)].maxChars <= 1)
        return std::nullopt;
    return kWideColor;
}

void CHexDlgEncoding::OnItemSelected(int row)
{
    if (row >= 0 && static_cast<std::size_t>(row) < m_rows.size())
        m_view.SetCodePage(m_rows[static_cast<std::size_t>(row)].codePage);
}

void CHexDlgEncoding::OnLinkClicked(int, int, QPoint, const QString& target)
{
    tarvix::ShellOpen::openUrl(target);
}

void CHexDlgEncoding::OnColumnClicked(int)
{
    SortEncodingRows(m_rows, m_list->GetSortColumn(), m_list->IsSortAscending());
    m_list->RedrawItems();
    SelectViewCodePage(); // the chosen page keeps its mark, wherever the sort put it
}

void CHexDlgEncoding::OnActivate(bool active)
{
    if (active)
        SelectViewCodePage();
}

void CHexDlgEncoding::SelectViewCodePage()
{
    if (!m_view.IsCreated() || !m_list)
        return;
    m_list->DeselectAll();
    const int codePage = m_view.GetCodePage();
    const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                 [codePage](const CodePageInfo& info) { return info.codePage == codePage; });
    if (it == m_rows.end())
        return;
    const int row = static_cast<int>(it - m_rows.begin());
    m_list->SelectRow(row, true);
    m_list->EnsureVisible(row);
}

} // namespace HEXVIEW::INTERNAL
