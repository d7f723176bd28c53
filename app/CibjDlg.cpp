#include "app/CibjDlg.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Utf8Text.h"

namespace tarvix {

namespace {

constexpr ControlRow Controls[] = {
    {ControlKind::LText, -1, "请选择ibj文件对应的芯片型号:", {12, 12, 160, 10}},
    {ControlKind::ComboDropList, CibjDlg::ModelListId, "", {12, 26, 160, 120}, Style::TabStop | Style::VScroll},
    {ControlKind::DefPushButton, IDOK, "确定", {67, 52, 50, 14}, Style::TabStop},
};

constexpr DialogTemplate Template{CibjDlg::TemplateId, "Dialog", 0, {"宋体", 9}, 184, 76, Controls};

} // namespace

const MessageMapEntry CibjDlg::MessageMap[] = {
    onNotify(BN_CLICKED, IDOK, handlerOf<&CibjDlg::onConfirm>),
};

CibjDlg::CibjDlg(std::vector<std::string> projectTypeNames, QWidget* parent)
    : DialogBase(Template, MessageMap, parent)
    , names_(std::move(projectTypeNames))
{
}

void CibjDlg::onInitDialog()
{
    DialogBase::onInitDialog();
    ComboBox* list = combo(ModelListId);
    for (const std::string& name : names_)
        list->addString(fromUtf8(name));
    list->setCurSel(0);
}

void CibjDlg::onConfirm()
{
    const int index = combo(ModelListId)->getCurSel();
    if (index >= 0)
        chosen_ = index;
    endDialog(IDOK);
}

} // namespace tarvix
