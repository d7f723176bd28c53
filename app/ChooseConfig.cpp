#include "app/ChooseConfig.h"

#include "app/CpellucorDlg.h"
#include "platform/ui/MessageBoxService.h"

namespace tarvix {

namespace {

constexpr std::uint32_t Tab = Style::TabStop;

constexpr ControlRow Controls[] = {
    {ControlKind::CheckBox, ChooseConfig::EditCheck, " 编辑", {15, 18, 64, 22}, Tab},
    {ControlKind::CheckBox, ChooseConfig::InfoCheck, "Info区", {15, 41, 58, 28}, Tab},
    {ControlKind::DefPushButton, IDOK, "确定", {199, 157, 50, 14}, Tab},
    {ControlKind::PushButton, IDCANCEL, "取消", {253, 157, 50, 14}, Tab},
};

constexpr DialogTemplate Template{ChooseConfig::TemplateId, "Dialog", 0, {"MS Shell Dlg", 8}, 310, 178, Controls};

} // namespace

const MessageMapEntry ChooseConfig::MessageMap[] = {
    onNotify(BN_CLICKED, IDOK, handlerOf<&ChooseConfig::OnConfirm>),
};

ChooseConfig::ChooseConfig(QWidget* parent)
    : DialogBase(Template, MessageMap, parent)
{
}

CpellucorDlg* ChooseConfig::Owner() const
{
    return qobject_cast<CpellucorDlg*>(owner());
}

void ChooseConfig::onInitDialog()
{
    DialogBase::onInitDialog();
    if (const CpellucorDlg* main = Owner()) {
        checkDlgButton(EditCheck, main->m_EditMode);
        checkDlgButton(InfoCheck, main->m_ShowInfoArea);
    }
}

void ChooseConfig::OnConfirm()
{
    CpellucorDlg* main = Owner();
    if (!main) {
        endDialog(IDOK);
        return;
    }
    main->m_EditMode = isDlgButtonChecked(EditCheck) == 1 ? 1 : 0;
    main->SetViewsWritable(main->m_EditMode != 0);
    if (main->m_EditMode != 0)
        MessageBoxService::show(this, QStringLiteral("已开启烧录文件编辑功能！"), QStringLiteral("提示！"));
    main->m_ShowInfoArea = isDlgButtonChecked(InfoCheck) == 1 ? 1 : 0;
    // The tab handler applies the new flag to the option page at once.
    main->dispatchCommand(MainId::AreaTab, TCN_SELCHANGE);
    endDialog(IDOK);
}

} // namespace tarvix
