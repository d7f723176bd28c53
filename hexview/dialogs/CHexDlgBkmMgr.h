#pragma once

#include "hexview/core/HexBookmarks.h"
#include "hexview/dialogs/HexToolDialog.h"
#include "hexview/reportlist/IReportList.h"
#include "platform/ui/DynamicLayout.h"

#include <cstdint>

class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace tarvix {
class ColorButton;
}

namespace HEXVIEW::INTERNAL {

// "Bookmarks Manager" (9015): the view's bookmarks in a list, the details of one of them to edit,
// removal, and jumps to the one chosen. A modeless tool window of the view; Close, Esc and the
// close box hide it. The bookmarks live in the view's store, which outlives this window.
class CHexDlgBkmMgr final : public HexToolDialog, public REPORTLIST::IReportListOwner {
    Q_OBJECT

public:
    static constexpr int TemplateId = 9015;
    static constexpr int ListId = 9058;
    static constexpr int HexNumbersId = 9059;
    static constexpr int OffsetId = 9060;
    static constexpr int SizeId = 9061;
    static constexpr int BkColorId = 9062;
    static constexpr int TextColorId = 9063;
    static constexpr int DescriptionId = 9064;
    static constexpr int SaveId = 9065;
    static constexpr int OffsetLabelId = 9066;
    static constexpr int SizeLabelId = 9067;
    static constexpr int BkLabelId = 9068;
    static constexpr int TextLabelId = 9069;
    static constexpr int DescLabelId = 9070;
    static constexpr int ToggleId = 9071;
    static constexpr int GroupId = 9072;
    // The list's context menu.
    static constexpr int RemoveCmd = 32769;
    static constexpr int RemoveAllCmd = 32770;

    CHexDlgBkmMgr(IHexView& view, CHexBookmarks& store, QWidget* parent);

    // The store changed: the list shows its rows again; details of a bookmark that is gone close.
    void OnStoreChanged();

    [[nodiscard]] REPORTLIST::IReportList* List() const { return m_list.get(); }
    [[nodiscard]] QMenu* ContextMenu() const { return m_menu; }

    // The list's rows.
    [[nodiscard]] QString CellText(int row, int column) const override;
    [[nodiscard]] std::optional<REPORTLIST::CellColor> CellColorQuery(int row, int column) const override;

    void onInitDialog() override;
    void OnActivate(bool active) override;

private:
    static const tarvix::MessageMapEntry kMessageMap[];

    void OnHexNumbers();
    void OnToggle();
    void OnSave();
    void OnRemove();
    void OnRemoveAll();
    void OnItemSelected(int row);
    void OnItemClicked(int row, int column);
    void OnItemDoubleClicked(int row, int column);
    void OnItemRightClicked(int row, int column, QPoint globalPos);
    void OnColumnClicked(int column);
    void OnActivated();
    void ShowDetails(std::uint64_t index);
    void EnableDetails(bool enable);
    void UpdateRowCount();
    // The bookmark whose details are shown is still in the store.
    [[nodiscard]] bool FindEdited();

    CHexBookmarks& m_store;
    REPORTLIST::ReportListPtr m_list;
    QMenu* m_menu{};
    QToolButton* m_toggle{};
    tarvix::ColorButton* m_bkColor{};
    tarvix::ColorButton* m_textColor{};
    QPlainTextEdit* m_description{};
    tarvix::DynamicLayout m_layout;
    std::uint64_t m_editedId{}; // the bookmark whose details are shown; 0: none
    std::uint64_t m_editedIndex{}; // where it was last seen
    bool m_hexNumbers{true};
    bool m_awayToOwnWindow{false}; // a window of this dialog's own (the colour chooser) is active
};

} // namespace HEXVIEW::INTERNAL
