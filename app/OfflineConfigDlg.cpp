#include "app/OfflineConfigDlg.h"

namespace tarvix {

namespace {

// The controls of one step that hold values, in the order of the area bytes.
struct AreaRow {
    int step, program, whole, data;
    std::uint16_t stepBit;
};

constexpr AreaRow Rows[4] = {
    {1402, 1445, 1463, 1449, STEP_ERASE},
    {1403, 1446, 1464, 1450, STEP_BLANK_CHECK},
    {1404, 1447, 1465, 1451, STEP_PROGRAM},
    {1405, 1448, 1466, 1452, STEP_VERIFY},
};

constexpr std::uint8_t ProgramAreaBit = 0x01;
constexpr std::uint8_t DataAreaBit = 0x04;

constexpr std::uint32_t Tab = Style::TabStop;
// Every "全部" and every disabled "部分" is a radio group of its own.
constexpr std::uint32_t OwnGroup = Style::Group | Style::TabStop;

constexpr ControlRow Controls[] = {
    {ControlKind::GroupBox, -1, "", {60, 33, 241, 86}},
    {ControlKind::CheckBox, 1402, "擦除", {18, 46, 40, 10}, Tab},
    {ControlKind::CheckBox, 1445, "程序区", {68, 46, 40, 10}, Tab},
    {ControlKind::Radio, 1463, "全部", {111, 46, 30, 10}, OwnGroup},
    {ControlKind::Radio, 1089, "部分", {145, 46, 30, 10}, OwnGroup | Style::Disabled},
    {ControlKind::PushButton, 1208, "...", {177, 45, 24, 12}, Tab | Style::Disabled},
    {ControlKind::CheckBox, 1449, "EEPROM", {209, 46, 45, 10}, Tab},
    {ControlKind::CheckBox, 1453, "信息区", {258, 46, 40, 10}, Tab | Style::Disabled},
    {ControlKind::CheckBox, 1403, "查空", {18, 66, 40, 10}, Tab},
    {ControlKind::CheckBox, 1446, "程序区", {68, 66, 40, 10}, Tab},
    {ControlKind::Radio, 1464, "全部", {111, 66, 30, 10}, OwnGroup},
    {ControlKind::Radio, 1091, "部分", {145, 66, 30, 10}, OwnGroup | Style::Disabled},
    {ControlKind::PushButton, 1457, "...", {177, 65, 24, 12}, Tab | Style::Disabled},
    {ControlKind::CheckBox, 1450, "EEPROM", {209, 66, 45, 10}, Tab},
    {ControlKind::CheckBox, 1454, "信息区", {258, 66, 40, 10}, Tab | Style::Disabled},
    {ControlKind::CheckBox, 1404, "烧录", {18, 85, 40, 10}, Tab},
    {ControlKind::CheckBox, 1447, "程序区", {68, 85, 40, 10}, Tab},
    {ControlKind::Radio, 1465, "全部", {111, 85, 30, 10}, OwnGroup},
    {ControlKind::Radio, 1093, "部分", {145, 85, 30, 10}, OwnGroup | Style::Disabled},
    {ControlKind::PushButton, 1458, "...", {177, 84, 24, 12}, Tab | Style::Disabled},
    {ControlKind::CheckBox, 1451, "EEPROM", {209, 85, 45, 10}, Tab},
    {ControlKind::CheckBox, 1455, "信息区", {258, 85, 40, 10}, Tab | Style::Disabled},
    {ControlKind::CheckBox, 1405, "校验", {18, 105, 40, 10}, Tab},
    {ControlKind::CheckBox, 1448, "程序区", {68, 105, 40, 10}, Tab},
    {ControlKind::Radio, 1466, "全部", {111, 105, 30, 10}, OwnGroup},
    {ControlKind::Radio, 1095, "部分", {145, 105, 30, 10}, OwnGroup | Style::Disabled},
    {ControlKind::PushButton, 1211, "...", {177, 104, 24, 12}, Tab | Style::Disabled},
    {ControlKind::CheckBox, 1452, "EEPROM", {209, 105, 45, 10}, Tab},
    {ControlKind::CheckBox, 1456, "信息区", {258, 105, 40, 10}, Tab | Style::Disabled},
    {ControlKind::DefPushButton, IDOK, "确定", {194, 144, 50, 14}, Tab},
    {ControlKind::PushButton, IDCANCEL, "取消", {253, 144, 50, 14}, Tab},
};

constexpr DialogTemplate Template{OfflineConfigDlg::TemplateId, "脱机操作设置", 0, {"MS Shell Dlg", 8}, 317, 165,
                                  Controls};

} // namespace

const MessageMapEntry OfflineConfigDlg::MessageMap[] = {
    onNotify(BN_CLICKED, IDOK, handlerOf<&OfflineConfigDlg::onConfirm>),
};

OfflineConfigDlg::OfflineConfigDlg(WriterSettings& writer, OfflineDialogMemory& memory, QWidget* parent)
    : DialogBase(Template, MessageMap, parent)
    , writer_(writer)
    , memory_(memory)
{
}

void OfflineConfigDlg::doDataExchange(DataExchange& dx)
{
    for (int r = 0; r < 4; ++r) {
        dx.check(Rows[r].step, steps_[r]);
        dx.check(Rows[r].program, programArea_[r]);
        dx.check(Rows[r].data, dataArea_[r]);
        dx.radio(Rows[r].whole, wholeArea_[r]);
    }
}

void OfflineConfigDlg::onInitDialog()
{
    const bool firstOpen = memory_.areaDialogFirstOpen;
    memory_.areaDialogFirstOpen = false;
    for (int r = 0; r < 4; ++r) {
        steps_[r] = (memory_.areaStepBits & Rows[r].stepBit) ? 1 : 0;
        const std::uint8_t area = writer_.areaBytes[r];
        programArea_[r] = firstOpen || (area & ProgramAreaBit) ? 1 : 0;
        dataArea_[r] = firstOpen || (area & DataAreaBit) ? 1 : 0;
        wholeArea_[r] = 0;
    }
    updateData(false);
}

void OfflineConfigDlg::onConfirm()
{
    updateData(true);
    for (int r = 0; r < 4; ++r) {
        writer_.areaBytes[r] = static_cast<std::uint8_t>((programArea_[r] == 1 ? ProgramAreaBit : 0)
                                                         | (dataArea_[r] == 1 ? DataAreaBit : 0));
    }
    endDialog(IDOK);
}

} // namespace tarvix
