#pragma once

#include "hexview/core/HexDataInterp.h"
#include "hexview/dialogs/HexToolDialog.h"

#include <array>
#include <cstdint>

class QTreeWidget;
class QTreeWidgetItem;

namespace HEXVIEW::INTERNAL {

// "Data Interpreter" (9020): the bytes at the caret as 21 typed values in a two-column grid, each
// editable in place on writable data. The row chosen is highlighted in the view while the window
// is active. The view refreshes it as the caret moves.
class CHexDlgDataInterp final : public HexToolDialog {
    Q_OBJECT

public:
    static constexpr int TemplateId = 9020;
    static constexpr int GridId = 9073;
    static constexpr int HexNumbersId = 9074;
    static constexpr int BigEndianId = 9075;

    CHexDlgDataInterp(IHexView& view, QWidget* parent);

    // Every row from the data at the offset; an offset past the data leaves the rows as they are.
    void ShowValuesAt(std::uint64_t offset);
    // Bytes the view highlights at the caret; 0: none.
    [[nodiscard]] std::uint64_t GetHighlightSize() const { return m_highlight; }

    [[nodiscard]] QTreeWidget* Grid() const { return m_grid; }
    [[nodiscard]] QTreeWidgetItem* RowItem(DataInterpType type) const;

    void onInitDialog() override;
    void onOK() override {} // Enter does not close the window
    void onEnd() override;
    void OnActivate(bool active) override;

private:
    static const tarvix::MessageMapEntry kMessageMap[];

    void OnOptionClicked();
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void OnCurrentItemChanged(QTreeWidgetItem* item);
    [[nodiscard]] const DataInterpRow* RowOf(const QTreeWidgetItem* item) const;
    bool WriteRow(const DataInterpRow& row, const std::vector<std::uint8_t>& bytes);
    void SetHighlight(std::uint64_t size);

    QTreeWidget* m_grid{};
    std::array<QTreeWidgetItem*, kDataInterpRows.size()> m_items{};
    DataInterpOptions m_opt;
    std::uint64_t m_offset{};
    std::uint64_t m_highlight{};
};

} // namespace HEXVIEW::INTERNAL
