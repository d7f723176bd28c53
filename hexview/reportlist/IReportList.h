#pragma once
// The owner-drawn report list of the hex view's dialogs: a table of text cells with colours, links,
// icons and tooltips, header-click sorting, hidden and editable columns and Ctrl+wheel font steps.
//
// A dialog places it over a Custom row of its control table and keeps it in a ReportListPtr:
//
//   m_list = MakeReportList();
//   m_list->CreateOnDialog(ListId, this);     // a row with Style::OwnerData makes a virtual list
//   m_list->SetOwner(this);                   // the dialog answers IReportListOwner
//   m_list->InsertColumn(0, "Offset", LVCFMT_LEFT, 80);
//   m_list->SetItemCount(rows);
//   connect(m_list.get(), &IReportList::itemSelected, this, ...);
//
// A virtual list holds no cells: it asks its owner for the text, colour, tooltip and icon of each
// cell it shows, and sorts nothing itself (columnClicked tells the owner to sort its data). Any
// other list keeps its rows and the per-cell stores and sorts its rows on a header click.
// Everything runs on the UI thread.
#include "hexview/core/HexTypes.h"
#include "hexview/core/ReportListText.h"

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTableView>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace HEXVIEW::REPORTLIST {

// A colour left to the list: a text colour of -1 is the set's text colour, a background of -1
// the row's own.
inline constexpr COLORREF kDefaultColor = 0xFFFFFFFF;

// Column formats: the caption's and the cells' alignment.
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;

// The style flag of a virtual list (the same value as tarvix::Style::OwnerData).
inline constexpr std::uint32_t LVS_OWNERDATA = 0x1000;

// The list's colours; the system colours come from the application's palette when a set is made.
struct ListColorSet {
    ListColorSet();

    COLORREF textColor;        // cell text; what a cell, row or column colour of -1 falls back to
    COLORREF linkColor;        // links in rows that are not selected
    COLORREF selTextColor;     // text of selected rows
    COLORREF selLinkColor;     // links in selected rows
    COLORREF tipCellTextColor; // text of a cell with a tooltip and no colour of its own
    COLORREF evenRowBk;        // rows 0, 2, 4, ...
    COLORREF oddRowBk;
    COLORREF selBk;
    COLORREF tipCellBk;        // background of a cell with a tooltip and no colour of its own
    COLORREF gridColor;
    COLORREF tipTextColor;     // the cell tooltip's text; -1 = the system's
    COLORREF tipBk;            // the cell tooltip's background; -1 = the system's
    COLORREF hdrTextColor;
    COLORREF hdrBk;
    COLORREF hdrHotBk;         // the header item under the mouse
    COLORREF hdrHotPressedBk;  // the header item under the mouse while pressed
    COLORREF emptyBk;          // where no row or column is
};

// How a list is made.
struct LISTCREATE {
    ListColorSet colors;
    QRect rect;                  // of a list made as a child window
    QWidget* parent{};           // its parent; for a dialog control the DialogBase holding the row
    const QFont* listFont{};     // null: the application font at 10 points
    const QFont* headerFont{};   // null: the application font at 9 points
    std::uint32_t controlId{};
    std::uint32_t style{};       // LVS_OWNERDATA makes a virtual list; a dialog control has its row's
    std::uint32_t gridWidth{1};  // pixels
    std::uint32_t headerHeight{}; // pixels; 0: from the application font. A header font only makes it taller.
    bool dialogControl{false};   // take the place of the dialog's Custom row with controlId
    bool sortable{false};        // header clicks sort
    bool linkUnderline{true};
    bool linkTooltips{true};
    bool balloonTooltips{true};  // kept for callers: Qt's tooltips have no balloon look; a cell
                                 // tooltip shows its caption as a bold title either way
    bool highLatency{false};     // a virtual list scrolls only when the thumb is released
};

struct CellColor {
    COLORREF clrBk{kDefaultColor};
    COLORREF clrText{kDefaultColor};
    bool operator==(const CellColor&) const = default;
};

struct CellTooltip {
    QString text;
    QString caption;
};

// A colour of a row or column, and when it was set: of the two, the one set later wins.
struct StampedColor {
    CellColor color;
    std::uint64_t stamp{};
};

// An icon in a header item: where in the item, which image of the header's image list, and whether
// a click on it is reported (hdrIconClicked).
struct HdrIcon {
    QPoint offset;
    int imageIndex{-1};
    bool clickable{false};
};

// One piece of a cell as it is drawn: text, a link, or an icon (imageIndex >= 0); rect in viewport
// coordinates.
struct TextRun {
    QString text;
    QString target;
    QString title;
    QRect rect;
    int imageIndex{-1};
    bool isLink{false};
    bool hasTitle{false};
};

// The notifications of the list, by the numbers its owners know them by; each is a signal of
// IReportList or a question to IReportListOwner.
enum class ReportListNotifyCode : std::uint32_t {
    CellColorQuery = 0x1000,   // IReportListOwner::CellColorQuery
    CellIconQuery = 0x1001,    // IReportListOwner::CellIconQuery
    CellTooltipQuery = 0x1002, // IReportListOwner::CellTooltipQuery
    LinkClicked = 0x1003,      // IReportList::linkClicked
    HdrIconClicked = 0x1004,   // IReportList::hdrIconClicked
    HdrRButtonDown = 0x1005,   // IReportList::hdrRButtonDown
    HdrRButtonUp = 0x1006,     // IReportList::hdrRButtonUp
    EditBegin = 0x1007,        // IReportListOwner::EditBegin
    EditDone = 0x1008,         // IReportList::editDone
};

// What a list asks of its owner. A virtual list asks for every cell it shows; any list asks
// before it opens an edit box.
class IReportListOwner {
public:
    [[nodiscard]] virtual QString CellText(int row, int column) const = 0;
    [[nodiscard]] virtual std::optional<CellColor> CellColorQuery(int, int) const { return std::nullopt; }
    [[nodiscard]] virtual int CellIconQuery(int, int) const { return -1; }
    [[nodiscard]] virtual std::optional<CellTooltip> CellTooltipQuery(int, int) const { return std::nullopt; }
    // False keeps the edit box of the cell shut.
    [[nodiscard]] virtual bool EditBegin(int, int) { return true; }

protected:
    ~IReportListOwner() = default;
};

class IReportList;
// Compares two rows (by their indexes) for a sort: negative, zero or positive.
using ReportListCompare = std::function<int(int rowA, int rowB, IReportList& list)>;

class IReportList : public QTableView {
    Q_OBJECT

public:
    // The list's operations, in slot order. Before Create only CreateOnDialog, Destroy,
    // GetColorSet, GetColumnSortMode, IsCreated, IsColumnSortable, ResetSort, SetColumnColor and
    // SetColumnSortMode act; the others do nothing and return false, 0 or -1.
    virtual bool Create(const LISTCREATE& lc) = 0;
    // Create with the defaults on the Custom row with the id of parent, a DialogBase.
    virtual bool CreateOnDialog(std::uint32_t controlId, QWidget* parent) = 0;
    virtual void RemoveAllItems() = 0;
    virtual void RemoveColumn(int column) = 0;
    virtual void RemoveItem(int row) = 0;
    virtual void Destroy() = 0;
    [[nodiscard]] virtual std::uint64_t GetCellData(int row, int column) const = 0;
    [[nodiscard]] virtual ListColorSet GetColorSet() const = 0;
    [[nodiscard]] virtual SortMode GetColumnSortMode(int column) const = 0;
    [[nodiscard]] virtual int GetSortColumn() const = 0;
    [[nodiscard]] virtual bool IsSortAscending() const = 0;
    virtual void HideColumn(int column, bool hide) = 0;
    // The new column's index, -1 on failure. dataAlign aligns the cells (LVCFMT_*), format the
    // caption. A column inserted among hidden columns at the end goes before them.
    virtual int InsertColumn(int index, const QString& heading, int format = LVCFMT_LEFT, int width = 80,
                             int dataAlign = LVCFMT_LEFT, bool editable = false) = 0;
    [[nodiscard]] virtual bool IsCreated() const = 0;
    [[nodiscard]] virtual bool IsColumnSortable(int column) const = 0;
    virtual void ResetSort() = 0;
    // Per-cell stores: a virtual list ignores them and asks its owner instead.
    virtual void SetCellColor(int row, int column, COLORREF bk, COLORREF text = kDefaultColor) = 0;
    virtual void SetCellData(int row, int column, std::uint64_t data) = 0;
    virtual void SetCellIcon(int row, int column, int imageIndex) = 0;
    // An empty text removes the cell's tooltip.
    virtual void SetCellTooltip(int row, int column, const QString& text, const QString& caption = {}) = 0;
    virtual void SetColorSet(const ListColorSet& colors) = 0;
    virtual void SetColumnColor(int column, COLORREF bk, COLORREF text = kDefaultColor) = 0;
    virtual void SetColumnEditable(int column, bool editable) = 0;
    virtual void SetColumnSortMode(int column, bool sortable, SortMode mode) = 0;
    virtual void SetListFont(const QFont* font) = 0;
    virtual void SetHdrColumnColor(int column, COLORREF bk, COLORREF text = kDefaultColor) = 0;
    virtual void SetHdrColumnIcon(int column, const HdrIcon& icon) = 0;
    virtual void SetHdrFont(const QFont* font) = 0;
    virtual void SetHdrHeight(std::uint32_t height) = 0;
    virtual void SetHdrImageList(const QList<QPixmap>& images) = 0;
    // rowId: the row's id (MapIndexToId), which follows the row when the list is sorted.
    virtual void SetRowColor(std::uint32_t rowId, COLORREF bk, COLORREF text = kDefaultColor) = 0;
    virtual void SetSortable(bool sortable, ReportListCompare compare = {}, SortMode mode = SortMode::Text) = 0;

    // The list-view basics the dialogs use.
    virtual void SetOwner(IReportListOwner* owner) = 0;
    [[nodiscard]] virtual bool IsVirtual() const = 0;
    // A virtual list's number of rows; the scroll position stays.
    virtual void SetItemCount(int count) = 0;
    [[nodiscard]] virtual int GetItemCount() const = 0;
    // Rows of a list that is not virtual; the new row's index, -1 on failure.
    virtual int InsertItem(int row, const QString& text) = 0;
    virtual void SetItemText(int row, int column, const QString& text) = 0;
    [[nodiscard]] virtual QString GetItemText(int row, int column) const = 0;
    [[nodiscard]] virtual std::uint32_t MapIndexToId(int row) const = 0;
    [[nodiscard]] virtual std::vector<int> GetSelectedRows() const = 0;
    virtual void SelectRow(int row, bool select) = 0;
    virtual void DeselectAll() = 0;
    virtual void EnsureVisible(int row) = 0;
    virtual void RedrawItems() = 0;
    // The row and column at a point of the viewport; -1 for each where there is none.
    [[nodiscard]] virtual std::pair<int, int> SubItemHitTest(QPoint pt) const = 0;
    // The cells' image list; an icon of a cell is an index into it.
    virtual void SetImageList(const QList<QPixmap>& images) = 0;

signals:
    // A selection change, by the user or by a call, selected rows: once for the whole change,
    // with the row chosen last (the row clicked or moved to when the change selected it, else the
    // last row it selected). GetSelectedRows tells every row selected.
    void itemSelected(int row);
    // Clicks with the row and column hit, -1 each where there is none.
    void itemClicked(int row, int column);
    void itemDoubleClicked(int row, int column);
    void itemRightClicked(int row, int column, QPoint globalPos);
    // A header click the list did not sort itself by: a virtual list's owner sorts its data by
    // GetSortColumn and IsSortAscending.
    void columnClicked(int column);
    void linkClicked(int row, int column, QPoint pos, const QString& target);
    void hdrIconClicked(int column);
    void hdrRButtonDown(int column);
    void hdrRButtonUp(int column);
    // Enter in the edit box of a virtual list's cell.
    void editDone(int row, int column, const QString& text);

protected:
    explicit IReportList(QWidget* parent = nullptr)
        : QTableView(parent)
    {
    }
};

[[nodiscard]] IReportList* NewReportList();

struct ReportListDeleter {
    void operator()(IReportList* list) const
    {
        if (list != nullptr)
            list->Destroy();
    }
};
using ReportListPtr = std::unique_ptr<IReportList, ReportListDeleter>;

// A list owned through a ReportListPtr. The holder must go before the list's parent widget does
// (a dialog keeps its list as a member), or take the list out of its parent first.
[[nodiscard]] ReportListPtr MakeReportList();

} // namespace HEXVIEW::REPORTLIST
