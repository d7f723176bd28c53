#pragma once

#include "hexview/core/HexTemplateStore.h"
#include "hexview/dialogs/HexToolDialog.h"
#include "hexview/reportlist/IReportList.h"
#include "platform/ui/DynamicLayout.h"

#include <QPersistentModelIndex>
#include <QPoint>

#include <cstdint>
#include <optional>

class QMenu;
class QSplitter;
class QToolButton;
class QTreeView;

namespace HEXVIEW::INTERNAL {

class TemplateTreeModel;

// "Template Manager" (9019): loads and unloads template files, applies the chosen template at an
// offset, and browses the applications in a tree and their fields in a list, where values and
// descriptions are edited in place. A modeless tool window of the view; Esc and the close box
// hide it. The templates live in the view's store, which outlives this window.
class CHexDlgTemplMgr final : public HexToolDialog,
                              public REPORTLIST::IReportListOwner,
                              public IHexTemplateListener {
    Q_OBJECT

public:
    static constexpr int TemplateId = 9019;
    static constexpr int TemplatesId = 9090;
    static constexpr int OffsetId = 9091;
    static constexpr int LoadId = 9092;
    static constexpr int ApplyId = 9093;
    static constexpr int UnloadId = 9094;
    static constexpr int ListId = 9095;
    static constexpr int TreeId = 9096;
    static constexpr int TooltipsId = 9097;
    static constexpr int HighlightId = 9098;
    static constexpr int GroupId = 9099;
    static constexpr int OffsetLabelId = 9100;
    static constexpr int OffsetValueId = 9101;
    static constexpr int SizeLabelId = 9102;
    static constexpr int SizeValueId = 9103;
    static constexpr int HexNumbersId = 9104;
    static constexpr int SwapEndianId = 9105;
    static constexpr int RandomizeId = 9106;
    static constexpr int CompactId = 9107;
    static constexpr int TemplatesLabelId = 9108;
    static constexpr int ApplyLabelId = 9109;
    static constexpr int SplitterId = 9110; // holds the tree and the list side by side
    // The tree's menu and the list header's menu.
    static constexpr int DisapplyCmd = 0x8000;
    static constexpr int DisapplyAllCmd = 0x8001;
    static constexpr int FirstColumnCmd = 0x8100; // 0x8100 .. 0x8106: show or hide a column

    // List columns.
    enum Column : int { ColType, ColName, ColOffset, ColSize, ColData, ColEndianness, ColDescription, ColColors };

    CHexDlgTemplMgr(IHexView& view, CHexTemplates& store, QWidget* parent);
    ~CHexDlgTemplMgr() override;

    // Applies the template chosen in the combo box at the offset; nothing without a choice.
    void ApplyCurrent(std::uint64_t offset);
    // The data changed: a visible list shows its values again.
    void RefreshFieldList();

    [[nodiscard]] REPORTLIST::IReportList* List() const { return m_list.get(); }
    [[nodiscard]] QTreeView* Tree() const { return m_tree; }
    [[nodiscard]] QMenu* TreeMenu() const { return m_treeMenu; }
    [[nodiscard]] QMenu* HeaderMenu() const { return m_headerMenu; }
    [[nodiscard]] const AppliedTemplate* CurrentApplication() const { return m_currentApp; }

    // The list's rows: the fields of the current list.
    [[nodiscard]] QString CellText(int row, int column) const override;
    [[nodiscard]] std::optional<REPORTLIST::CellColor> CellColorQuery(int row, int column) const override;
    [[nodiscard]] bool EditBegin(int row, int column) override;

    // What the store tells the window.
    void OnTemplateLoaded(const TemplateDef& templ) override;
    void OnTemplateUnloading(const TemplateDef& templ) override;
    void OnApplied(const AppliedTemplate& app) override;
    void OnDisapplying(const AppliedTemplate& app) override;

    void onInitDialog() override;
    // Enter: opens the chosen row in the list, applies in the offset edit, else nothing; the
    // dialog stays open.
    void onOK() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A drag with the left button on the surface above the list, away from the side edges,
    // moves the window, as a drag on its caption does; a click alone moves nothing.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static const tarvix::MessageMapEntry kMessageMap[];

    void OnLoad();
    void OnUnload();
    void OnRandomize();
    void OnApply();
    void OnTooltips();
    void OnHighlight();
    void OnHexNumbers();
    void OnSwapEndian();
    void OnCompact();
    void OnDisapply();
    void OnDisapplyAll();
    void OnColumnToggled(int id);
    void OnTreeCurrentChanged(const QModelIndex& current);
    void OnTreeMenu(QPoint pos);
    void OnRowSelected(int row);
    void OnRowOpened(int row);
    void OnEditDone(int row, int column, const QString& text);
    void OnHeaderRButtonUp(int column);

    [[nodiscard]] TemplateField* FieldOfRow(int row) const;
    [[nodiscard]] std::int32_t ChosenTemplateId() const;
    // The list shows these fields, children of that tree node (the scroll position stays).
    void ShowFields(const TemplateFields* fields, const QModelIndex& parentNode);
    // Forgets the current application: an empty list and empty statics.
    void ClearCurrent();
    void UpdateStatics();
    void UpdateButtons();
    void HighlightField(const TemplateField* field);
    // Selects a tree item from the program: only the field's bytes are highlighted.
    void SelectTreeItem(const QModelIndex& index);
    void SetValue(TemplateField& field, const QString& text);

    CHexTemplates& m_store;
    REPORTLIST::ReportListPtr m_list;
    QTreeView* m_tree{};
    TemplateTreeModel* m_model{};
    QSplitter* m_splitter{};
    QToolButton* m_compact{};
    std::optional<QPoint> m_dragFrom; // where a press that may become a move was, on the screen
    QMenu* m_treeMenu{};
    QMenu* m_headerMenu{};
    tarvix::DynamicLayout m_layout;
    const AppliedTemplate* m_currentApp{};
    const TemplateFields* m_currentFields{};
    QPersistentModelIndex m_currentParent; // the tree node whose children the rows are
    bool m_listGuard{false};  // the manager itself is changing the list
    bool m_treeChanging{false};  // applications come or go
    bool m_treeSelecting{false}; // the list chooses a tree item
    bool m_highlight{true};
    bool m_hexNumbers{true};
    bool m_swapEndian{false};
};

} // namespace HEXVIEW::INTERNAL
