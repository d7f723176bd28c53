#include "TestDialog.h"

#include <string_view>

namespace tarvix::test {

namespace {

constexpr std::string_view kImages[] = {"0", "1", "2", "3"};
constexpr std::string_view kModels[] = {"ZK801", "ZK801L", "abc", "ZK802", "Zk803"};

constexpr ControlRow kRows[] = {
    {ControlKind::DefPushButton, 1, "确定", {190, 151, 41, 14}},
    {ControlKind::PushButton, 2, "取消", {243, 151, 41, 14}},
    {ControlKind::PushButton, 1208, "删除", {127, 7, 50, 14}},
    {ControlKind::GroupBox, -1, "烧录步骤设置", {7, 81, 155, 69}},
    {ControlKind::CheckBox, 1401, "检查ID", {17, 98, 40, 10}},
    {ControlKind::Radio, 1468, "新算法", {10, 20, 38, 10}, Style::Group},
    {ControlKind::Radio, 1469, "旧算法", {50, 20, 38, 10}},
    {ControlKind::Radio, 1224, "1个地址", {10, 40, 38, 10}, Style::Group},
    {ControlKind::Radio, 1049, "2个地址", {50, 40, 38, 10}},
    {ControlKind::Radio, 1050, "3个地址", {90, 40, 38, 10}},
    {ControlKind::LText, 1400, "", {198, 40, 56, 8}},
    {ControlKind::ComboDropList, 1424, "", {170, 61, 86, 30}, 0, kImages},
    {ControlKind::ComboDropDown, 1010, "", {170, 100, 96, 116}, 0, kModels},
    {ControlKind::ListBox, 1408, "", {15, 120, 150, 20}, Style::VScroll},
    {ControlKind::Edit, 1008, "", {270, 10, 40, 12}, Style::ReadOnly},
    {ControlKind::Tab, 1244, "", {270, 30, 50, 40}},
    {ControlKind::Progress, 1005, "", {270, 75, 50, 9}},
    {ControlKind::Custom, 1045, "", {270, 90, 50, 40}, Style::Hidden},
    {ControlKind::PushButton, 1467, "操作区域设置", {103, 130, 46, 14}, Style::Disabled},
};

constexpr MenuItemRow kFileItems[] = {{32813, "打开文件(&O)"}, {kSeparator, ""}, {32784, "退出(&X)"}};
constexpr MenuItemRow kDeviceItems[] = {{32818, "下载数据(&D)"}, {32822, "版本信息(&I)"}};
constexpr MenuPopupRow kMenu[] = {{"文件(&F)", kFileItems}, {"设备(&D)", kDeviceItems}};

constexpr DialogTemplate kTemplate{kTestTemplateId, "测试", 0, {"宋体", 10}, 327, 174, kRows, kMenu};

} // namespace

const MessageMapEntry TestDialog::kMessageMap[] = {
    onNotify(BN_CLICKED, 1208, handlerOf<&TestDialog::clickedDelete>),
    onNotify(BN_CLICKED, 1401, handlerOf<&TestDialog::clickedCheckId>),
    onNotify(BN_CLICKED, 1049, handlerOf<&TestDialog::clickedAddress>),
    onNotify(CBN_SELCHANGE, 1424, handlerOf<&TestDialog::selImage>),
    onNotify(CBN_KILLFOCUS, 1424, handlerOf<&TestDialog::killFocusImage>),
    onNotify(CBN_EDITCHANGE, 1010, handlerOf<&TestDialog::editModel>),
    onNotify(CBN_DROPDOWN, 1010, handlerOf<&TestDialog::dropModel>),
    onNotify(TCN_SELCHANGE, 1244, handlerOf<&TestDialog::selTab>),
    onCommand(32813, handlerOf<&TestDialog::commandOpen>),
    onCommand(32818, handlerOf<&TestDialog::commandDownload>),
    onCommand(32822, handlerOf<&TestDialog::commandAbout>),
    onMessage(WM_HEX_EDITED, handlerOf<&TestDialog::hexEdited>),
    onMessage(WM_HOTKEY, handlerOf<&TestDialog::hotKey>),
    onMessage(WM_CLOSE, handlerOf<&TestDialog::closing>),
};

TestDialog::TestDialog(QWidget* parent)
    : DialogBase(kTemplate, kMessageMap, parent)
{
}

void TestDialog::doDataExchange(DataExchange& dx)
{
    dx.radio(1468, algorithm);
    dx.radio(1224, addressCount);
    dx.check(1401, checkId);
    dx.text(1400, description);
}

void TestDialog::onTimer(int id)
{
    ticks.push_back(id);
    if (onTick)
        onTick();
}

void TestDialog::clickedDelete()
{
    notes.emplace_back(1208, BN_CLICKED);
    if (onDeleteClicked)
        onDeleteClicked();
}
void TestDialog::clickedCheckId()
{
    notes.emplace_back(1401, BN_CLICKED);
}
void TestDialog::clickedAddress()
{
    notes.emplace_back(1049, BN_CLICKED);
}
void TestDialog::selImage()
{
    notes.emplace_back(1424, CBN_SELCHANGE);
}
void TestDialog::killFocusImage()
{
    notes.emplace_back(1424, CBN_KILLFOCUS);
}
void TestDialog::editModel()
{
    notes.emplace_back(1010, CBN_EDITCHANGE);
}
void TestDialog::dropModel()
{
    notes.emplace_back(1010, CBN_DROPDOWN);
}
void TestDialog::selTab()
{
    notes.emplace_back(1244, TCN_SELCHANGE);
}
void TestDialog::commandOpen()
{
    notes.emplace_back(32813, BN_CLICKED);
}
void TestDialog::commandDownload()
{
    notes.emplace_back(32818, BN_CLICKED);
}
void TestDialog::commandAbout()
{
    notes.emplace_back(32822, BN_CLICKED);
}

LResult TestDialog::hexEdited(WParam wp, LParam lp)
{
    return static_cast<LResult>(wp) + lp;
}

LResult TestDialog::hotKey(WParam id, LParam)
{
    notes.emplace_back(static_cast<int>(id), static_cast<int>(WM_HOTKEY));
    return 1;
}

void TestDialog::closing()
{
    notes.emplace_back(0, static_cast<int>(WM_CLOSE));
    onClose();
}

} // namespace tarvix::test
