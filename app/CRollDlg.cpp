#include "app/CRollDlg.h"

#include "app/RollingCodeValue.h"
#include "chips/BaseChip.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/Utf8Text.h"

namespace tarvix {

namespace {

constexpr int EnableRadio = 1222;
constexpr int DisableRadio = 1075;
constexpr int CountRadios[4] = {1224, 1049, 1050, 1051};
constexpr int AddressEdit = 1053;
constexpr int AddressRangeLabel = 1269;
constexpr int StartEdit = 1263;
constexpr int StartRangeLabel = 1266;
constexpr int EndEdit = 1264;
constexpr int EndRangeLabel = 1267;
constexpr int IncrementEdit = 1070;
constexpr int InfoList = 1220;
constexpr int ConfirmButton = 1073;
constexpr int CancelButton = 1072;

constexpr std::uint32_t Tab = Style::TabStop;

constexpr ControlRow Controls[] = {
    {ControlKind::GroupBox, 1221, "滚动码功能", {7, 5, 243, 28}},
    {ControlKind::Radio, EnableRadio, "滚动码功能使能", {20, 17, 90, 10}, Style::Group | Tab},
    {ControlKind::Radio, DisableRadio, "滚动码功能不使能", {130, 17, 100, 10}},
    {ControlKind::GroupBox, 1223, "滚动码地址个数(低字节在低地址)", {7, 38, 243, 28}},
    {ControlKind::Radio, 1224, "1个地址", {20, 50, 50, 10}, Style::Group | Tab},
    {ControlKind::Radio, 1049, "2个地址", {78, 50, 50, 10}},
    {ControlKind::Radio, 1050, "3个地址", {136, 50, 50, 10}},
    {ControlKind::Radio, 1051, "4个地址", {194, 50, 50, 10}},
    {ControlKind::LText, 1052, "起始地址", {12, 78, 40, 8}},
    {ControlKind::LText, -1, "0x", {55, 78, 10, 8}},
    {ControlKind::Edit, AddressEdit, "", {66, 76, 76, 12}, Tab},
    {ControlKind::LText, AddressRangeLabel, "", {146, 78, 104, 8}},
    {ControlKind::LText, 1054, "起始值", {12, 96, 40, 8}},
    {ControlKind::LText, -1, "0x", {55, 96, 10, 8}},
    {ControlKind::Edit, StartEdit, "", {66, 94, 76, 12}, Tab},
    {ControlKind::LText, StartRangeLabel, "范围 0x00~", {146, 96, 104, 8}},
    {ControlKind::LText, 1059, "结束值", {12, 114, 40, 8}},
    {ControlKind::LText, -1, "0x", {55, 114, 10, 8}},
    {ControlKind::Edit, EndEdit, "", {66, 112, 76, 12}, Tab},
    {ControlKind::LText, EndRangeLabel, "范围 0x00~", {146, 114, 104, 8}},
    {ControlKind::LText, 1069, "增量值", {12, 132, 40, 8}},
    {ControlKind::Edit, IncrementEdit, "", {66, 130, 76, 12}, Tab},
    {ControlKind::LText, -1, "范围 -128~+127", {146, 132, 104, 8}},
    {ControlKind::ListBox, InfoList, "", {7, 150, 243, 44}, Tab | Style::VScroll | Style::Border},
    {ControlKind::PushButton, ConfirmButton, "确定", {140, 200, 50, 14}, Tab},
    {ControlKind::PushButton, CancelButton, "取消", {200, 200, 50, 14}, Tab},
};

constexpr DialogTemplate Template{CRollDlg::TemplateId, "滚动码设置", 0, {"微软雅黑", 9}, 257, 221, Controls};

QString hexText(std::uint64_t value)
{
    return QString::number(value, 16).toUpper();
}

} // namespace

// Enter has no button of its own here: it confirms like "确定" so the input is never dropped.
const MessageMapEntry CRollDlg::MessageMap[] = {
    onNotify(BN_CLICKED, EnableRadio, handlerOf<&CRollDlg::onEnable>),
    onNotify(BN_CLICKED, DisableRadio, handlerOf<&CRollDlg::onDisable>),
    onNotify(BN_CLICKED, 1224, handlerOf<&CRollDlg::onAddressCount1>),
    onNotify(BN_CLICKED, 1049, handlerOf<&CRollDlg::onAddressCount2>),
    onNotify(BN_CLICKED, 1050, handlerOf<&CRollDlg::onAddressCount3>),
    onNotify(BN_CLICKED, 1051, handlerOf<&CRollDlg::onAddressCount4>),
    onNotify(BN_CLICKED, ConfirmButton, handlerOf<&CRollDlg::onConfirm>),
    onNotify(BN_CLICKED, IDOK, handlerOf<&CRollDlg::onConfirm>),
    onNotify(BN_CLICKED, CancelButton, handlerOf<&CRollDlg::onCancel>),
};

CRollDlg::CRollDlg(RollingCodeConfig& record, const BaseChip& chip, std::string insWidthText, QWidget* parent)
    : DialogBase(Template, MessageMap, parent)
    , record_(record)
    , family_(chip.GetClass())
    , lowestAddress_(static_cast<std::uint32_t>(chip.GetRomBase()))
    , endAddress_(lowestAddress_ + static_cast<std::uint32_t>(chip.GetRomSize()))
    , insWidthText_(std::move(insWidthText))
{
}

void CRollDlg::doDataExchange(DataExchange& dx)
{
    dx.text(AddressEdit, addressText_);
    dx.text(StartEdit, startText_);
    dx.text(EndEdit, endText_);
    dx.text(IncrementEdit, incrementText_);
    dx.radio(EnableRadio, enableChoice_);
    dx.radio(CountRadios[0], countChoice_);
}

void CRollDlg::onInitDialog()
{
    enableChoice_ = record_.addressCount == 0 ? 1 : 0;
    refreshState();
    countChoice_ = record_.addressCount - 1;

    setItemText(AddressRangeLabel, fromUtf8(RollingAddressRangeText(lowestAddress_, endAddress_)));
    addressText_ = hexText(record_.startAddress);
    incrementText_ = QString::number(record_.increment);
    maximum_ = RollingMaximum(family_, record_.addressCount);
    showValueRange();
    startText_ = hexText(RollingUnitsValue(record_.startUnits, family_));
    endText_ = hexText(RollingUnitsValue(record_.endUnits, family_));
    updateData(false);
}

void CRollDlg::enableFields(bool enable)
{
    for (int id : CountRadios)
        enableItem(id, enable);
    for (int id : {AddressEdit, StartEdit, EndEdit, IncrementEdit})
        enableItem(id, enable);
}

void CRollDlg::refreshState()
{
    if (enableChoice_ == 1) {
        enableFields(false);
        return;
    }
    list(InfoList)->addStringAndSelect(fromUtf8("The MCU_OTP Width " + insWidthText_ + " Bit"));
    enableFields(true);
    if (family_ == RollingWideFamily) { // 16-bit units: at most two addresses
        enableItem(CountRadios[2], false);
        enableItem(CountRadios[3], false);
    }
    if (record_.addressCount == 0) {
        countChoice_ = 0;
        showAddressCount(1);
    }
}

void CRollDlg::showAddressCount(int count)
{
    checkDlgButton(CountRadios[count - 1], 1);
    for (int id : {AddressEdit, IncrementEdit, StartEdit, EndEdit})
        enableItem(id, true);
    maximum_ = RollingMaximum(family_, count);
    showValueRange();
    updateData(false);
}

void CRollDlg::showValueRange()
{
    const QString text = fromUtf8(RollingValueRangeText(maximum_));
    setItemText(StartRangeLabel, text);
    setItemText(EndRangeLabel, text);
}

void CRollDlg::onEnable()
{
    updateData(true);
    for (int id : CountRadios)
        enableItem(id, true);
    refreshState();
    updateData(false);
}

void CRollDlg::onDisable()
{
    updateData(true);
    refreshState();
}

void CRollDlg::onAddressCount1()
{
    updateData(true);
    showAddressCount(1);
}

void CRollDlg::onAddressCount2()
{
    updateData(true);
    showAddressCount(2);
}

void CRollDlg::onAddressCount3()
{
    updateData(true);
    showAddressCount(3);
}

void CRollDlg::onAddressCount4()
{
    updateData(true);
    showAddressCount(4);
}

void CRollDlg::onConfirm()
{
    updateData(true);
    if (enableChoice_ == 1) {
        record_ = {};
        endDialog(IDOK);
        return;
    }
    const RollingCodeInput input{addressText_.toStdString(), startText_.toStdString(), endText_.toStdString(),
                                 incrementText_.toStdString(), countChoice_};
    const RollingCodeCheck check = CheckRollingCode(input, {lowestAddress_, endAddress_, family_});
    if (check.error != RollingCodeError::None) {
        MessageBoxService::show(this, fromUtf8(RollingCodeErrorText(check.error)), QStringLiteral("警告"));
        return;
    }
    record_ = check.config;
    endDialog(IDOK);
}

} // namespace tarvix
