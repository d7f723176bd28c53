#include "chips/optiondlg/SnDialogs.h"

#include "chips/optiondlg/QtChipDialogs.h"
#include "platform/ui/ComboBox.h"

#include <QString>

namespace tarvix {

namespace {

using Dlg = Csn_configDlg;
using K = ControlKind;

// The big-drive box 1130 has a row of its own above the lists, and room for its longest caption.
constexpr ControlRow SnControlRows[] = {
    {K::CText, Dlg::TitleId, "Option", {10, 6, 196, 10}},
    {K::LText, 1076, "Option Words", {10, 20, 50, 8}},
    {K::LText, Dlg::WordsId, "", {62, 20, 134, 8}},
    {K::CheckBox, Dlg::SecurityId, "Security", {10, 34, 60, 10}, Style::TabStop},
    {K::CheckBox, Dlg::NoiseFilterId, "Noise_Filter", {75, 34, 60, 10}, Style::TabStop},
    {K::LText, 1081, "Fcpu Select", {10, 62, 62, 8}},
    {K::ComboDropList, Dlg::FcpuId, "", {75, 60, 80, 90}, Style::TabStop},
    {K::LText, 1102, "High_CLK Select", {10, 77, 62, 8}},
    {K::ComboDropList, Dlg::HighClockId, "", {75, 75, 80, 90}, Style::TabStop},
    {K::LText, 1107, "Watch_Dog Select", {10, 93, 62, 8}},
    {K::ComboDropList, Dlg::WatchdogId, "", {75, 91, 80, 60}, Style::TabStop},
    {K::LText, 1110, "LVD Select", {10, 109, 62, 8}},
    {K::ComboDropList, Dlg::LvdId, "", {75, 107, 80, 60}, Style::TabStop},
    {K::LText, 1114, "Reset Pin Select", {10, 128, 62, 8}},
    {K::GroupBox, 1120, "", {75, 120, 121, 20}},
    {K::Radio, Dlg::ResetPinId, "Px Pin", {82, 126, 50, 10}, Style::Group | Style::TabStop},
    {K::Radio, Dlg::ResetId, "RESET", {138, 126, 50, 10}},
    {K::DefPushButton, Dlg::OkId, "确定", {40, 160, 50, 14}, Style::Group | Style::TabStop},
    {K::PushButton, Dlg::CancelId, "取消", {115, 160, 50, 14}, Style::TabStop},
    {K::CheckBox, Dlg::Box1080Id, "Low_Power", {140, 34, 62, 10}, Style::TabStop},
    {K::LText, Dlg::Label1176Id, "P5_Sink", {10, 146, 62, 8}},
    {K::ComboDropList, Dlg::List1087Id, "", {75, 144, 80, 40}, Style::TabStop},
    {K::CheckBox, Dlg::Box1130Id, "Strong Port Drive", {140, 47, 66, 10}, Style::TabStop | Style::Hidden},
};

constexpr DialogTemplate SnTemplate{Dlg::TemplateId, "选项配置", 0, {"宋体", 9}, 216, 180, SnControlRows};

// The lists of the dialog, each with the control field it stands for.
constexpr struct {
    int id;
    int SnControls::*field;
    std::vector<std::string_view> SnDialogLayout::*items;
} Lists[] = {
    {Dlg::FcpuId, &SnControls::fcpu, &SnDialogLayout::fcpu},
    {Dlg::HighClockId, &SnControls::highClock, &SnDialogLayout::highClock},
    {Dlg::WatchdogId, &SnControls::watchdog, &SnDialogLayout::watchdog},
    {Dlg::LvdId, &SnControls::lvd, &SnDialogLayout::lvd},
    {Dlg::List1087Id, &SnControls::list1087, &SnDialogLayout::list1087},
};

constexpr struct {
    int id;
    bool SnControls::*field;
} Checks[] = {
    {Dlg::SecurityId, &SnControls::security},
    {Dlg::NoiseFilterId, &SnControls::noiseFilter},
    {Dlg::Box1080Id, &SnControls::box1080},
    {Dlg::Box1130Id, &SnControls::box1130},
};

QString textOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

const MessageMapEntry Csn_configDlg::MessageMap[] = {
    onNotify(BN_CLICKED, SecurityId, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, NoiseFilterId, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, Box1080Id, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, Box1130Id, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, ResetPinId, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, ResetId, handlerOf<&Dlg::onOptionControl>),
    onNotify(CBN_SELCHANGE, FcpuId, handlerOf<&Dlg::onOptionControl>),
    onNotify(CBN_SELCHANGE, HighClockId, handlerOf<&Dlg::onOptionControl>),
    onNotify(CBN_SELCHANGE, WatchdogId, handlerOf<&Dlg::onOptionControl>),
    onNotify(CBN_SELCHANGE, LvdId, handlerOf<&Dlg::onOptionControl>),
    onNotify(CBN_SELCHANGE, List1087Id, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, OkId, handlerOf<&Dlg::onOK>),
    onNotify(BN_CLICKED, CancelId, handlerOf<&Dlg::onCancel>),
};

Csn_configDlg::Csn_configDlg(SnOptionWords& options)
    : DialogBase(SnTemplate, MessageMap)
    , options_(options)
{
}

void Csn_configDlg::onInitDialog()
{
    const SnDialogLayout& layout = options_.layout();
    setItemText(TitleId, QString::fromStdString(layout.title));
    setItemText(ResetPinId, textOf(layout.resetPin));
    setItemText(Box1080Id, textOf(layout.box1080));
    setItemText(Box1130Id, textOf(layout.box1130));
    setItemText(Label1176Id, textOf(layout.label1176));
    showItem(Box1080Id, layout.showBox1080);
    showItem(Box1130Id, layout.showBox1130);
    showItem(Label1176Id, layout.showList1087);
    showItem(List1087Id, layout.showList1087);

    const SnControls c = options_.controls();
    for (const auto& list : Lists) {
        ComboBox* box = combo(list.id);
        box->resetContent();
        for (const std::string_view item : layout.*list.items)
            box->addString(textOf(item));
        box->setCurSel(c.*list.field);
    }
    for (const auto& check : Checks)
        checkDlgButton(check.id, c.*check.field ? 1 : 0);
    checkRadioIndex(ResetPinId, c.resetPin);
    setItemText(WordsId, QString::fromStdString(options_.wordsText()));
}

SnControls Csn_configDlg::controls() const
{
    SnControls c;
    for (const auto& list : Lists)
        c.*list.field = combo(list.id)->getCurSel();
    for (const auto& check : Checks)
        c.*check.field = isDlgButtonChecked(check.id) == 1;
    c.resetPin = checkedRadioIndex(ResetPinId);
    return c;
}

void Csn_configDlg::onOptionControl()
{
    options_.stage(controls());
    setItemText(WordsId, QString::fromStdString(options_.wordsText()));
}

bool QtChipDialogs::runSnConfig(SnOptionWords& options)
{
    return runConfirmed<Csn_configDlg>(options);
}

} // namespace tarvix
