#pragma once

#include "hexview/reportlist/IReportList.h"

#include <QFont>
#include <QLineEdit>
#include <QPointer>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class QStyleOptionViewItem;
class QTimer;

namespace HEXVIEW::INTERNAL {
class HexTrackTip;
}

namespace HEXVIEW::REPORTLIST::INTERNAL {

class CReportListHdr;
class ReportListDelegate;
class ReportListModel;

// The one implementation of IReportList.
class CReportList final : public IReportList {
    Q_OBJECT

public:
    // The list's timers: the cell tooltip's watch, the link tooltip's watch and its delay.
    enum Timer : int { CellTipWatch = 1, LinkTipWatch = 2, LinkTipDelay = 3 };
    // The id of the in-place edit box.
    static constexpr int EditId = 1;

    CReportList();
    ~CReportList() override;

    bool Create(const LISTCREATE& lc) override;
    bool CreateOnDialog(std::uint32_t controlId, QWidget* parent) override;
    void RemoveAllItems() override;
    void RemoveColumn(int column) override;
    void RemoveItem(int row) override;
    void Destroy() override;
    [[nodiscard]] std::uint64_t GetCellData(int row, int column) const override;
    [[nodiscard]] ListColorSet GetColorSet() const override { return m_colors; }
    [[nodiscard]] SortMode GetColumnSortMode(int column) const override;
    [[nodiscard]] int GetSortColumn() const override;
    [[nodiscard]] bool IsSortAscending() const override;
    void HideColumn(int column, bool hide) override;
    int InsertColumn(int index, const QString& heading, int format, int width, int dataAlign, bool editable) override;
    [[nodiscard]] bool IsCreated() const override { return m_created; }
    [[nodiscard]] bool IsColumnSortable(int column) const override;
    void ResetSort() override;
    void SetCellColor(int row, int column, COLORREF bk, COLORREF text) override;
    void SetCellData(int row, int column, std::uint64_t data) override;
    void SetCellIcon(int row, int column, int imageIndex) override;
    void SetCellTooltip(int row, int column, const QString& text, const QString& caption) override;
    void SetColorSet(const ListColorSet& colors) override;
    void SetColumnColor(int column, COLORREF bk, COLORREF text) override;
    void SetColumnEditable(int column, bool editable) override;
    void SetColumnSortMode(int column, bool sortable, SortMode mode) override;
    void SetListFont(const QFont* font) override;
    void SetHdrColumnColor(int column, COLORREF bk, COLORREF text) override;
    void SetHdrColumnIcon(int column, const HdrIcon& icon) override;
    void SetHdrFont(const QFont* font) override;
    void SetHdrHeight(std::uint32_t height) override;
    void SetHdrImageList(const QList<QPixmap>& images) override;
    void SetRowColor(std::uint32_t rowId, COLORREF bk, COLORREF text) override;
    void SetSortable(bool sortable, ReportListCompare compare, SortMode mode) override;

    void SetOwner(IReportListOwner* owner) override { m_owner = owner; }
    [[nodiscard]] bool IsVirtual() const override;
    void SetItemCount(int count) override;
    [[nodiscard]] int GetItemCount() const override;
    int InsertItem(int row, const QString& text) override;
    void SetItemText(int row, int column, const QString& text) override;
    [[nodiscard]] QString GetItemText(int row, int column) const override;
    [[nodiscard]] std::uint32_t MapIndexToId(int row) const override;
    [[nodiscard]] std::vector<int> GetSelectedRows() const override;
    void SelectRow(int row, bool select) override;
    void DeselectAll() override;
    void EnsureVisible(int row) override;
    void RedrawItems() override;
    [[nodiscard]] std::pair<int, int> SubItemHitTest(QPoint pt) const override;
    void SetImageList(const QList<QPixmap>& images) override;

    // What the model, the delegate and the header ask.
    [[nodiscard]] CReportListHdr& Header() const { return *m_hdr; }
    [[nodiscard]] QString CellText(int row, int column) const;
    [[nodiscard]] std::optional<CellColor> ColorLookup(int row, int column) const;
    [[nodiscard]] std::optional<CellTooltip> TooltipLookup(int row, int column) const;
    [[nodiscard]] int IconLookup(int row, int column) const;
    // The pieces of a cell laid out in its rectangle (viewport coordinates).
    [[nodiscard]] std::vector<TextRun> LayOutRuns(int row, int column, const QRect& cell) const;
    void PaintCell(QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    [[nodiscard]] const QFont& ListFont() const { return m_listFont; }
    // Enter ends the edit box with commit, Escape and the loss of focus without.
    void EndEdit(QWidget* editor, bool commit);
    void OnEditDone(int row, int column, const QString& text);
    // A timer's check, with the pointer's position on the screen.
    void OnTimer(int id, QPoint cursorGlobal);
    [[nodiscard]] HEXVIEW::INTERNAL::HexTrackTip& CellTip() const { return *m_tips[0]; }
    [[nodiscard]] HEXVIEW::INTERNAL::HexTrackTip& LinkTip() const { return *m_tips[1]; }
    [[nodiscard]] HEXVIEW::INTERNAL::HexTrackTip& RowTip() const { return *m_tips[2]; }
    [[nodiscard]] QTimer& TimerOf(int id) const { return *m_timers[static_cast<std::size_t>(id - 1)]; }
    [[nodiscard]] bool IsEditing() const;
    // The open edit box, or null.
    [[nodiscard]] QLineEdit* EditBox() const;
    void SetEditBox(QLineEdit* edit) { m_editBox = edit; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    using Cell = std::pair<int, int>;
    // Stores are keyed by row id and column id, so entries follow their row and column.
    [[nodiscard]] static std::uint64_t Key(std::uint32_t rowId, std::uint32_t columnId)
    {
        return (std::uint64_t{rowId} << 32) | columnId;
    }
    [[nodiscard]] std::uint64_t CellKey(int row, int column) const;
    [[nodiscard]] std::uint32_t ColumnIdOf(int column) const;
    void HeaderClicked(int column);
    void SortRows();
    void ApplyListFont(const QFont& font);
    void HideCellTip();
    void HideLinkTip();
    void ThumbMoved(int value);
    [[nodiscard]] const TextRun* LinkAt(QPoint pt, std::vector<TextRun>& runs, Cell& cell) const;

    ReportListModel* m_model;
    CReportListHdr* m_hdr;
    ReportListDelegate* m_delegate;
    IReportListOwner* m_owner{};
    ListColorSet m_colors;
    QFont m_listFont;
    QFont m_linkFont;
    QList<QPixmap> m_images;
    ReportListCompare m_compare;
    std::array<HEXVIEW::INTERNAL::HexTrackTip*, 3> m_tips{};
    std::array<QTimer*, 3> m_timers{};
    QPointer<QLineEdit> m_editBox;

    std::unordered_map<std::uint64_t, CellTooltip> m_cellTips;
    std::unordered_map<std::uint64_t, std::uint64_t> m_cellData;
    std::unordered_map<std::uint64_t, CellColor> m_cellColors;
    std::unordered_map<std::uint32_t, StampedColor> m_rowColors;
    std::unordered_map<std::uint64_t, int> m_cellIcons;
    std::unordered_map<std::uint32_t, StampedColor> m_columnColors; // by column id
    std::unordered_map<std::uint32_t, SortMode> m_sortModes;        // by column id
    std::uint64_t m_stamp{};   // order of row and column colours: a later one wins

    SortMode m_defaultSortMode{SortMode::Text};
    int m_sortColumn{-1};
    int m_gridWidth{1};
    bool m_sortAscending{false};
    bool m_created{false};
    bool m_sortable{false};
    bool m_linkUnderline{true};
    bool m_linkTooltips{true};
    bool m_highLatency{false};
    bool m_committing{false};

    // Tooltips and links.
    bool m_cellTipShown{false};
    Cell m_cellTipCell{-1, -1};
    bool m_linkTipShown{false};
    Cell m_linkTipCell{-1, -1};
    QRect m_linkRect;
    QString m_linkTipText;
    bool m_linkPressed{false};
};

} // namespace HEXVIEW::REPORTLIST::INTERNAL
