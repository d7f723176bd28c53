#include "chips/optiondlg/CSelect24CxxDlg.h"

#include "chips/ChipFactory.h"
#include "platform/ui/ComboBox.h"

namespace tarvix {

namespace {

constexpr ControlRow Controls[] = {
    {ControlKind::ComboDropList, CSelect24CxxDlg::ModelListId, "", {45, 30, 75, 30}, Style::TabStop,
     Eeprom24CxxModels},
    {ControlKind::DefPushButton, 1, "确定", {25, 83, 50, 14}, Style::TabStop},
    {ControlKind::PushButton, 2, "取消", {91, 83, 50, 14}, Style::TabStop},
};

constexpr DialogTemplate Template{CSelect24CxxDlg::TemplateId, "型号选择", 0, {"宋体", 9}, 166, 104, Controls};

} // namespace

const MessageMapEntry CSelect24CxxDlg::MessageMap[] = {
    onNotify(BN_CLICKED, 1, handlerOf<&CSelect24CxxDlg::onConfirm>),
};

CSelect24CxxDlg::CSelect24CxxDlg()
    : DialogBase(Template, MessageMap)
{
}

std::optional<int> CSelect24CxxDlg::run()
{
    CSelect24CxxDlg dialog;
    if (dialog.doModal() != IDOK)
        return std::nullopt;
    return dialog.chosen();
}

void CSelect24CxxDlg::onConfirm()
{
    const int index = combo(ModelListId)->getCurSel();
    if (index >= 0)
        chosen_ = index;
    endDialog(IDOK);
}

} // namespace tarvix
