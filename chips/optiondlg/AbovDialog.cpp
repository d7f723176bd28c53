#include "chips/optiondlg/AbovDialog.h"

#include "chips/optiondlg/QtChipDialogs.h"
#include "platform/ui/ComboBox.h"

#include <QString>

namespace tarvix {

namespace {

using Dlg = AbovOptionsDlg;

constexpr ControlRow Controls[] = {
    {ControlKind::CText, Dlg::TitleId, "Option", {10, 7, 230, 10}},
    {ControlKind::LText, Dlg::WordsLabelId, "Option Words", {10, 22, 50, 8}},
    {ControlKind::LText, Dlg::WordsId, "", {62, 22, 80, 8}},
    {ControlKind::LText, -1, "Oscillation", {10, 40, 55, 8}},
    {ControlKind::ComboDropList, Dlg::OscillationId, "", {68, 38, 170, 100}, Style::TabStop},
    {ControlKind::LText, -1, "Reset", {10, 58, 55, 8}},
    {ControlKind::ComboDropList, Dlg::ResetId, "", {68, 56, 170, 80}, Style::TabStop},
    {ControlKind::LText, -1, "BIT Reset\r\nrelease time", {10, 74, 55, 16}},
    {ControlKind::ComboDropList, Dlg::ReleaseTimeId, "", {68, 76, 170, 60}, Style::TabStop},
    {ControlKind::CheckBox, Dlg::LockId, "Lock", {10, 98, 70, 10}, Style::TabStop},
    {ControlKind::CheckBox, Dlg::SubActiveId, "Sub_active mode ON", {85, 98, 90, 10}, Style::TabStop},
    {ControlKind::CheckBox, Dlg::DisableOnpId, "Disable ONP", {180, 98, 60, 10}, Style::TabStop},
    {ControlKind::DefPushButton, Dlg::OkId, "确定", {70, 120, 50, 14}, Style::Group | Style::TabStop},
    {ControlKind::PushButton, Dlg::CancelId, "取消", {135, 120, 50, 14}, Style::TabStop},
};

constexpr DialogTemplate Template{Dlg::TemplateId, "选项设定", 0, {"宋体", 9}, 250, 142, Controls};

void fill(ComboBox* list, std::span<const std::string_view> texts)
{
    for (const std::string_view text : texts)
        list->addString(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace

const MessageMapEntry AbovOptionsDlg::MessageMap[] = {
    onNotify(BN_CLICKED, LockId, handlerOf<&Dlg::onControlChanged>),
    onNotify(BN_CLICKED, SubActiveId, handlerOf<&Dlg::onControlChanged>),
    onNotify(BN_CLICKED, DisableOnpId, handlerOf<&Dlg::onControlChanged>),
    onNotify(CBN_SELCHANGE, OscillationId, handlerOf<&Dlg::onControlChanged>),
    onNotify(CBN_SELCHANGE, ResetId, handlerOf<&Dlg::onControlChanged>),
    onNotify(CBN_SELCHANGE, ReleaseTimeId, handlerOf<&Dlg::onControlChanged>),
    onNotify(BN_CLICKED, OkId, handlerOf<&Dlg::onOK>),
    onNotify(BN_CLICKED, CancelId, handlerOf<&Dlg::onCancel>),
};

AbovOptionsDlg::AbovOptionsDlg(AbovOptions& options)
    : DialogBase(Template, MessageMap)
    , options_(options)
{
}

void AbovOptionsDlg::onInitDialog()
{
    setItemText(TitleId, QString::fromStdString(options_.title()));
    fill(combo(OscillationId), AbovOscillationTexts);
    fill(combo(ResetId), AbovResetTexts);
    fill(combo(ReleaseTimeId), AbovReleaseTimeTexts);
    const AbovControls c = options_.controls();
    combo(OscillationId)->setCurSel(c.oscillation);
    combo(ResetId)->setCurSel(c.reset);
    combo(ReleaseTimeId)->setCurSel(c.releaseTime);
    lock_ = c.lock;
    subActive_ = c.subActive;
    disableOnp_ = c.disableOnp;
    updateData(false);
    setItemText(WordsId, QString::fromStdString(options_.wordsText()));
}

void AbovOptionsDlg::doDataExchange(DataExchange& dx)
{
    dx.check(LockId, lock_);
    dx.check(SubActiveId, subActive_);
    dx.check(DisableOnpId, disableOnp_);
}

void AbovOptionsDlg::onControlChanged()
{
    updateData(true);
    options_.stage({.oscillation = combo(OscillationId)->getCurSel(),
                    .reset = combo(ResetId)->getCurSel(),
                    .releaseTime = combo(ReleaseTimeId)->getCurSel(),
                    .lock = lock_ != 0,
                    .subActive = subActive_ != 0,
                    .disableOnp = disableOnp_ != 0});
    setItemText(WordsId, QString::fromStdString(options_.wordsText()));
}

bool QtChipDialogs::runAbovOptions(AbovOptions& options)
{
    return runConfirmed<AbovOptionsDlg>(options);
}

} // namespace tarvix
