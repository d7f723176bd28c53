#pragma once

#include "hexview/core/HexModifyPages.h"
#include "hexview/dialogs/HexToolDialog.h"

#include <memory>

namespace HEXVIEW::INTERNAL {

// A page of the modify dialog: a child dialog whose Cancel and Esc hide the dialog around it, and
// whose region buttons follow the view's selection each time the dialog is activated.
class CHexDlgModifyPage : public tarvix::DialogBase {
    Q_OBJECT

public:
    CHexDlgModifyPage(const tarvix::DialogTemplate& tpl, std::span<const tarvix::MessageMapEntry> map, IHexView& view,
                      int allId, int selectionId);

    void CreatePage(QWidget* parent);
    // "Selection" when the view has one, else "All" with "Selection" disabled.
    void OnActivate();
    void onCancel() override;

protected:
    // The regions to change: after the question for the whole data, or the selection; nothing
    // when the user says no or there is no selection.
    [[nodiscard]] std::optional<VecRegion> ChooseRegions(std::string_view allCaption);
    // Shows the refusal's message box, with its own text or another.
    void Refuse(ModifyRefusal refusal);
    void Refuse(ModifyRefusal refusal, const QString& text);

    IHexView& m_view;

private:
    int m_allId;
    int m_selectionId;
};

// "Operations" (9017): one arithmetic, bitwise or byte-order operation applied to every element
// of the data or of the selection.
class CHexDlgOpers final : public CHexDlgModifyPage {
    Q_OBJECT

public:
    static constexpr int TemplateId = 9017;
    static constexpr int OperationId = 9048;
    static constexpr int OperandId = 9049;
    static constexpr int SizeId = 9050;
    static constexpr int BigEndianId = 9051;
    static constexpr int AllId = 9052;
    static constexpr int SelectionId = 9053;

    explicit CHexDlgOpers(IHexView& view);

    void onInitDialog() override;
    void onOK() override; // applies; the dialog stays open

private:
    static const tarvix::MessageMapEntry kMessageMap[];

    void OnComboChange();
    [[nodiscard]] DataOperation Operation() const;
};

// "Fill with Data" (9018): a pattern (hex values, text in UTF-8 or UTF-16) repeated over the data
// or the selection, or random bytes.
class CHexDlgFillData final : public CHexDlgModifyPage {
    Q_OBJECT

public:
    static constexpr int TemplateId = 9018;
    static constexpr int FillDataId = 9054;
    static constexpr int FillTypeId = 9055;
    static constexpr int AllId = 9056;
    static constexpr int SelectionId = 9057;
    static constexpr int HistorySize = 50;
    static constexpr int MaxTextLength = 512;

    explicit CHexDlgFillData(IHexView& view);

    void onInitDialog() override;
    void onOK() override; // fills; the dialog stays open

private:
    static const tarvix::MessageMapEntry kMessageMap[];

    void OnTypeChange();
    [[nodiscard]] FillType Type() const;
};

// "Modify Data" (9016): the operations and fill pages under a tab control.
class CHexDlgModify final : public HexToolDialog {
    Q_OBJECT

public:
    static constexpr int TemplateId = 9016;
    static constexpr int TabId = 9047;

    CHexDlgModify(IHexView& view, QWidget* parent);

    // Makes the window at its first use, shows the page of the tab (0 operations, 1 fill) and
    // activates the window.
    void Show(int tab);
    void SelectTab(int tab);

    [[nodiscard]] CHexDlgOpers& Opers() const { return *m_opers; }
    [[nodiscard]] CHexDlgFillData& Fill() const { return *m_fill; }

    void onInitDialog() override;
    void OnActivate(bool active) override;

private:
    static const tarvix::MessageMapEntry kMessageMap[];

    void OnTabChange();

    // Children of the dialog once it is made; they go before the dialog either way.
    std::unique_ptr<CHexDlgOpers> m_opers;
    std::unique_ptr<CHexDlgFillData> m_fill;
};

} // namespace HEXVIEW::INTERNAL
