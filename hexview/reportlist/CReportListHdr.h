#pragma once

#include "hexview/reportlist/IReportList.h"

#include <QFont>
#include <QHeaderView>

#include <cstdint>
#include <unordered_map>

namespace HEXVIEW::REPORTLIST::INTERNAL {

class CReportList;

// The list's header: its own height, per-column colours and icons, captions of several lines
// (split at "\n"), a sort arrow and separator lines, and the per-column records the list reads
// (sortable, editable, data alignment). Records are kept by column id, so they follow a column
// when others are inserted or removed; hidden columns are the header's hidden sections, which keep
// their place and width.
class CReportListHdr final : public QHeaderView {
    Q_OBJECT

public:
    explicit CReportListHdr(CReportList& list);

    // The column id of a column index (0 when there is no such column), and back (-1).
    [[nodiscard]] std::uint32_t IndexToId(int column) const;
    [[nodiscard]] int IdToIndex(std::uint32_t id) const;

    void SetColor(const ListColorSet& colors);
    void SetSortable(bool sortable);
    // column -1: no arrow.
    void SetSortArrow(int column, bool ascending);
    void SetHeight(int height);
    // Grows the height to the font's when that is taller.
    void SetFont(const QFont* font);
    void SetColumnColor(int column, COLORREF bk, COLORREF text);
    // An image index of -1 removes the column's icon. False when there is no such column.
    bool SetColumnIcon(int column, const HdrIcon& icon);
    void SetImageList(const QList<QPixmap>& images);
    void SetColumnSortable(int column, bool sortable);
    void SetColumnEditable(int column, bool editable);
    void SetDataAlign(int column, int align);
    [[nodiscard]] const CellColor* GetColumnColor(std::uint32_t id) const;
    [[nodiscard]] const HdrIcon* GetColumnIcon(std::uint32_t id) const;
    [[nodiscard]] bool IsColumnHidden(int column) const;
    [[nodiscard]] bool IsColumnSortable(int column) const;
    [[nodiscard]] bool IsColumnEditable(int column) const;
    // -1 when none was set.
    [[nodiscard]] int GetDataAlign(int column) const;
    [[nodiscard]] int GetHiddenCount() const;
    void HideColumn(int column, bool hide);
    // Erases the colour, icon, sortable and editable records of the column (not its alignment).
    void RemoveColumnRecords(int column);
    [[nodiscard]] int Height() const { return m_height; }
    // The rectangle of a column's icon in header coordinates; empty without an icon.
    [[nodiscard]] QRect IconRect(int column) const;
    // The column shown last (in display order), -1 when none is.
    [[nodiscard]] int LastShownColumn() const;

protected:
    [[nodiscard]] QSize sizeHint() const override;
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct IconRecord {
        HdrIcon icon;
        bool pressed{false};
    };

    void DrawSortArrow(QPainter& p, const QRect& rect, bool ascending) const;

    CReportList& m_list;
    QFont m_font;
    QList<QPixmap> m_images;
    COLORREF m_emptyBk{};
    COLORREF m_textColor{};
    COLORREF m_bk{};
    COLORREF m_hotBk{};
    COLORREF m_hotPressedBk{};
    int m_height{19};
    std::unordered_map<std::uint32_t, CellColor> m_colors;
    std::unordered_map<std::uint32_t, IconRecord> m_icons;
    std::unordered_map<std::uint32_t, bool> m_sortable;
    std::unordered_map<std::uint32_t, bool> m_editable;
    std::unordered_map<std::uint32_t, int> m_align;
    std::uint32_t m_sortId{};
    bool m_sortableFlag{false};
    bool m_ascending{false};
    int m_hot{-1};     // section under the mouse
    int m_pressed{-1}; // section pressed with the left button
};

} // namespace HEXVIEW::REPORTLIST::INTERNAL
