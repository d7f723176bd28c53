#include "app/Csaveas_ibjDlg.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/Utf8Text.h"

namespace tarvix {

namespace {

constexpr ControlRow Controls[] = {
    {ControlKind::LText, -1, "请选择需要另存的芯片型号：", {12, 12, 160, 10}},
    {ControlKind::ComboDropList, Csaveas_ibjDlg::ModelListId, "", {12, 26, 160, 120}, Style::TabStop | Style::VScroll},
    {ControlKind::DefPushButton, Csaveas_ibjDlg::SwitchButtonId, "切换芯片型号", {57, 52, 70, 14}, Style::TabStop},
};

constexpr DialogTemplate Template{Csaveas_ibjDlg::TemplateId, "Save As ibj Dialog", 0, {"宋体", 9}, 184, 76, Controls};

} // namespace

const MessageMapEntry Csaveas_ibjDlg::MessageMap[] = {
    onNotify(CBN_SELCHANGE, Csaveas_ibjDlg::ModelListId, handlerOf<&Csaveas_ibjDlg::onSelChange>),
    onNotify(BN_CLICKED, Csaveas_ibjDlg::SwitchButtonId, handlerOf<&Csaveas_ibjDlg::onSwitch>),
};

Csaveas_ibjDlg::Csaveas_ibjDlg(std::vector<std::string> seriesModelNames, QWidget* parent)
    : DialogBase(Template, MessageMap, parent)
    , names_(std::move(seriesModelNames))
{
}

void Csaveas_ibjDlg::onInitDialog()
{
    DialogBase::onInitDialog();
    switchModelName_.clear();
    ComboBox* list = combo(ModelListId);
    for (const std::string& name : names_)
        list->addString(fromUtf8(name));
}

void Csaveas_ibjDlg::onSelChange()
{
    const int index = combo(ModelListId)->getCurSel();
    if (index >= 0 && index < static_cast<int>(names_.size()))
        switchModelName_ = names_[static_cast<std::size_t>(index)];
}

void Csaveas_ibjDlg::onSwitch()
{
    MessageBoxService::show(this, QStringLiteral("切换型号后请重新保存ibj文件！"), QStringLiteral("提示"), MsgButtons::Ok,
                            MsgIcon::Information);
    endDialog(IDOK);
}

} // namespace tarvix
