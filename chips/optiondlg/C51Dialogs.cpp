#include "chips/optiondlg/C51Dialogs.h"

#include "chips/optiondlg/QtChipDialogs.h"

#include <QString>

namespace tarvix {

namespace {

using Dlg = C51FixedOptionsDlg;

constexpr ControlRow ZK103Controls[] = {
    {ControlKind::CText, Dlg::TitleId, "Options", {10, 7, 180, 10}},
    {ControlKind::LText, 1076, "Option Words", {10, 22, 55, 8}},
    {ControlKind::LText, Dlg::WordsId, "", {70, 22, 60, 8}},
    {ControlKind::CheckBox, Dlg::CodeProtectionId, "Enable User code Protection", {10, 38, 120, 10}, Style::TabStop},
    {ControlKind::CheckBox, Dlg::ResetId, "Enable Reset", {10, 52, 120, 10}, Style::TabStop},
    {ControlKind::CheckBox, Dlg::HardLockId, "Enable Hard Lock", {10, 66, 120, 10}, Style::TabStop},
    {ControlKind::CheckBox, Dlg::IspProtectionId, "Enable ISP Protection", {10, 80, 120, 10}, Style::TabStop},
    {ControlKind::GroupBox, 1081, "ISP area", {138, 34, 62, 66}},
    {ControlKind::Radio, 1216, "4 K", {146, 46, 48, 10}, Style::Group | Style::TabStop},
    {ControlKind::Radio, 1217, "2 K", {146, 58, 48, 10}},
    {ControlKind::Radio, 1218, "1 K", {146, 70, 48, 10}},
    {ControlKind::Radio, 1219, "1 K", {146, 82, 48, 10}},
    {ControlKind::DefPushButton, Dlg::ZK103OkId, "确定", {48, 112, 50, 14}, Style::Group | Style::TabStop},
    {ControlKind::PushButton, Dlg::ZK103CancelId, "取消", {110, 112, 50, 14}, Style::TabStop},
};

constexpr ControlRow ZK104Controls[] = {
    {ControlKind::CText, Dlg::TitleId, "Options", {10, 7, 180, 10}},
    {ControlKind::LText, 1076, "Option Words", {10, 22, 55, 8}},
    {ControlKind::LText, Dlg::WordsId, "", {70, 22, 60, 8}},
    {ControlKind::CheckBox, Dlg::CodeProtectionId, "Enable User code Protection", {10, 38, 120, 10}, Style::TabStop},
    {ControlKind::CheckBox, Dlg::ResetId, "Enable Reset", {10, 52, 120, 10}, Style::TabStop},
    {ControlKind::CheckBox, Dlg::HardLockId, "Enable Hard Lock", {10, 66, 120, 10}, Style::TabStop},
    {ControlKind::CheckBox, Dlg::StrongDriveId, "Enable Strong Drive Port", {10, 80, 120, 10}, Style::TabStop},
    {ControlKind::CheckBox, Dlg::IspProtectionId, "Enable ISP Protection", {10, 94, 120, 10}, Style::TabStop},
    {ControlKind::GroupBox, 1081, "ISP area", {138, 34, 62, 66}},
    {ControlKind::Radio, 1253, "3.5 K", {146, 46, 48, 10}, Style::Group | Style::TabStop},
    {ControlKind::Radio, 1254, "1.5 K", {146, 58, 48, 10}},
    {ControlKind::Radio, 1255, "512 bytes", {146, 70, 48, 10}},
    {ControlKind::Radio, 1256, "7.5 K", {146, 82, 48, 10}},
    {ControlKind::DefPushButton, Dlg::ZK104OkId, "确定", {48, 112, 50, 14}, Style::Group | Style::TabStop},
    {ControlKind::PushButton, Dlg::ZK104CancelId, "取消", {110, 112, 50, 14}, Style::TabStop},
};

constexpr DialogTemplate ZK103Template{Dlg::ZK103TemplateId, "选项设定", 0, {"宋体", 9}, 210, 134, ZK103Controls};
constexpr DialogTemplate ZK104Template{Dlg::ZK104TemplateId, "选项设定", 0, {"宋体", 9}, 210, 134, ZK104Controls};

constexpr ControlRow FillControls[] = {
    {ControlKind::LText, 1214, "填充区取值：", {15, 15, 60, 8}},
    {ControlKind::Radio, C51FillDlg::ZeroId, "0x00", {20, 30, 40, 10}, Style::Group | Style::TabStop},
    {ControlKind::Radio, C51FillDlg::BlankId, "0xFF", {70, 30, 40, 10}},
    {ControlKind::DefPushButton, 1, "确定", {20, 55, 50, 14}, Style::Group | Style::TabStop},
    {ControlKind::PushButton, 2, "取消", {80, 55, 50, 14}, Style::TabStop},
};

constexpr DialogTemplate FillTemplate{C51FillDlg::TemplateId, "填充区", 0, {"宋体", 9}, 150, 80, FillControls};

} // namespace

const MessageMapEntry C51FixedOptionsDlg::MessageMap[] = {
    onNotify(BN_CLICKED, CodeProtectionId, handlerOf<&Dlg::onControlClicked>),
    onNotify(BN_CLICKED, ResetId, handlerOf<&Dlg::onControlClicked>),
    onNotify(BN_CLICKED, HardLockId, handlerOf<&Dlg::onControlClicked>),
    onNotify(BN_CLICKED, IspProtectionId, handlerOf<&Dlg::onControlClicked>),
    onNotify(BN_CLICKED, StrongDriveId, handlerOf<&Dlg::onControlClicked>),
    onNotify(BN_CLICKED, 1216, handlerOf<&Dlg::onControlClicked>),
    onNotify(BN_CLICKED, 1217, handlerOf<&Dlg::onControlClicked>),
    onNotify(BN_CLICKED, 1218, handlerOf<&Dlg::onControlClicked>),
    onNotify(BN_CLICKED, 1219, handlerOf<&Dlg::onControlClicked>),
    onNotify(BN_CLICKED, 1253, handlerOf<&Dlg::onControlClicked>),
    onNotify(BN_CLICKED, 1254, handlerOf<&Dlg::onControlClicked>),
    onNotify(BN_CLICKED, 1255, handlerOf<&Dlg::onControlClicked>),
    onNotify(BN_CLICKED, 1256, handlerOf<&Dlg::onControlClicked>),
    onNotify(BN_CLICKED, ZK103OkId, handlerOf<&Dlg::onOK>),
    onNotify(BN_CLICKED, ZK103CancelId, handlerOf<&Dlg::onCancel>),
    onNotify(BN_CLICKED, ZK104OkId, handlerOf<&Dlg::onOK>),
    onNotify(BN_CLICKED, ZK104CancelId, handlerOf<&Dlg::onCancel>),
};

C51FixedOptionsDlg::C51FixedOptionsDlg(C51FixedOptions& options)
    : DialogBase(options.model() == C51FixedOptions::Model::ZK104 ? ZK104Template : ZK103Template, MessageMap)
    , options_(options)
{
}

void C51FixedOptionsDlg::onInitDialog()
{
    setItemText(TitleId, QString::fromStdString(options_.title()));
    const C51FixedControls c = options_.controls();
    codeProtection_ = c.codeProtection;
    reset_ = c.reset;
    hardLock_ = c.hardLock;
    strongDrive_ = c.strongDrive;
    ispProtection_ = c.ispProtection;
    ispArea_ = c.ispArea;
    updateData(false);
    setItemText(WordsId, QString::fromStdString(options_.wordsText()));
}

void C51FixedOptionsDlg::doDataExchange(DataExchange& dx)
{
    dx.check(CodeProtectionId, codeProtection_);
    dx.check(ResetId, reset_);
    dx.check(HardLockId, hardLock_);
    if (isZK104()) dx.check(StrongDriveId, strongDrive_);
    dx.check(IspProtectionId, ispProtection_);
    dx.radio(isZK104() ? ZK104FirstAreaId : ZK103FirstAreaId, ispArea_);
}

void C51FixedOptionsDlg::onControlClicked()
{
    updateData(true);
    options_.stage({.codeProtection = codeProtection_ != 0,
                    .hardLock = hardLock_ != 0,
                    .strongDrive = strongDrive_ != 0,
                    .reset = reset_ != 0,
                    .ispProtection = ispProtection_ != 0,
                    .ispArea = ispArea_});
    setItemText(WordsId, QString::fromStdString(options_.wordsText()));
}

const MessageMapEntry C51FillDlg::MessageMap[] = {
    onNotify(BN_CLICKED, ZeroId, handlerOf<&C51FillDlg::onZero>),
    onNotify(BN_CLICKED, BlankId, handlerOf<&C51FillDlg::onBlank>),
};

C51FillDlg::C51FillDlg()
    : DialogBase(FillTemplate, MessageMap)
{
}

void C51FillDlg::onInitDialog()
{
    zero_ = true;
    checkRadioIndex(ZeroId, 0);
}

void C51FillDlg::onZero()
{
    zero_ = true;
}

void C51FillDlg::onBlank()
{
    zero_ = false;
}

std::uint8_t C51FillDlg::run()
{
    C51FillDlg dialog;
    dialog.doModal();
    return dialog.fillValue();
}

bool QtChipDialogs::runC51FixedOptions(C51FixedOptions& options)
{
    return runConfirmed<C51FixedOptionsDlg>(options);
}

std::uint8_t QtChipDialogs::chooseC51FillValue()
{
    return C51FillDlg::run();
}

} // namespace tarvix
