#pragma once

#include "hexview/core/HexCodePage.h"
#include "hexview/dialogs/HexToolDialog.h"
#include "hexview/reportlist/IReportList.h"

#include <vector>

namespace HEXVIEW::INTERNAL {

// "Encoding" (9021): the code pages the view's text can be shown in, ASCII and UTF-16 first. The
// row chosen becomes the view's code page; pages of more than one byte per character are shown
// in red. The list sorts by any column, the ASCII row staying on top.
class CHexDlgEncoding final : public HexToolDialog, public REPORTLIST::IReportListOwner {
    Q_OBJECT

public:
    static constexpr int TemplateId = 9021;
    static constexpr int ListId = 9076;

    CHexDlgEncoding(IHexView& view, QWidget* parent);

    [[nodiscard]] REPORTLIST::IReportList* List() const { return m_list.get(); }
    // The code page of a row as the list shows it now.
    [[nodiscard]] int CodePageAt(int row) const;

    [[nodiscard]] QString CellText(int row, int column) const override;
    [[nodiscard]] std::optional<REPORTLIST::CellColor> CellColorQuery(int row, int column) const override;

    void onInitDialog() override;
    void OnActivate(bool active) override;

private:
    void OnItemSelected(int row);
    void OnLinkClicked(int row, int column, QPoint pos, const QString& target);
    void OnColumnClicked(int column);
    // Selects the row of the view's code page and scrolls it into view.
    void SelectViewCodePage();

    std::vector<CodePageInfo> m_rows;
    REPORTLIST::ReportListPtr m_list;
};

} // namespace HEXVIEW::INTERNAL
