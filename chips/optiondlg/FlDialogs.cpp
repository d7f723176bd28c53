#include "chips/optiondlg/FlDialogs.h"

#include "chips/optiondlg/QtChipDialogs.h"
#include "platform/ui/ComboBox.h"

#include <QString>

namespace tarvix {

namespace {

using Dlg = Cfl_configDlg;
using Dlg1123 = Cfl1123_configDlg;
using K = ControlKind;

constexpr std::string_view OscillatorItems[] = {"ERC Mode", "HF Mode", "XT Mode", "LF Mode", "IRC Mode", "ERIC Mode"};
constexpr std::string_view LowVoltageItems[] = {"Disable",          "Enable LVDT=2.0v,Control by SLEEP",
                                                "Enable LVDT=2.0v", "Enable LVDT=3.6v",
                                                "Enable LVDT=1.8v", "Enable LVDT=2.2v",
                                                "Enable LVDT=2.4v", "Enable LVDT=2.6v"};
constexpr std::string_view IrcItems[] = {"4MHz", "8MHz", "1MHz", "455KHz"};
constexpr std::string_view PowerUpItems[] = {"PWRT=WDT=18ms",        "PWRT=WDT=4.5ms",       "PWRT=WDT=288ms",
                                             "PWRT=WDT=72ms",        "PWRT=140us,WDT=18ms",  "PWRT=140us,WDT=4.5ms",
                                             "PWRT=140us,WDT=288ms", "PWRT=140us,WDT=72ms"};
constexpr std::string_view PeriodItems[] = {"4 Oscillator Perriods", "2 Oscillator Perriods", "8 Oscillator Perriods"};
constexpr std::string_view BitItems[] = {"0", "1"};

constexpr ControlRow ConfigControls[] = {
    {K::LText, 1076, "Option Words 配置字", {10, 20, 80, 8}},
    {K::LText, Dlg::WordsId, "", {92, 20, 233, 8}},
    {K::CText, Dlg::TitleId, "Option", {10, 6, 315, 10}},
    {K::CheckBox, Dlg::SecurityId, "Security Enable 加密使能", {10, 34, 150, 10}, Style::TabStop},
    {K::CheckBox, Dlg::WatchdogId, "WDT Enable 看门狗使能", {10, 46, 150, 10}, Style::TabStop},
    {K::CheckBox, Dlg::SchmittId, "SCHMIT Enable 施密特使能", {10, 58, 150, 10}, Style::TabStop},
    {K::LText, 1081, "Oscillator Selection\r\n          振荡模式选择", {10, 73, 150, 18}},
    {K::ComboDropList, Dlg::OscillatorId, "", {10, 92, 150, 80}, Style::TabStop, OscillatorItems},
    {K::LText, -1, "Low Voltage Detector Selection\r\n                             低压复位选择", {10, 110, 150, 18}},
    {K::ComboDropList, Dlg::LowVoltageId, "", {10, 129, 150, 80}, Style::TabStop, LowVoltageItems},
    {K::LText, -1, "IRC Mode Selection\r\n           振荡模式选择", {10, 147, 150, 18}},
    {K::ComboDropList, Dlg::IrcId, "", {10, 166, 150, 60}, Style::TabStop, IrcItems},
    {K::LText, -1, "PWRT_WDT Time Period Selection\r\n       上电时间和看门狗溢出时间选择", {10, 184, 150, 18}},
    {K::ComboDropList, Dlg::PowerUpId, "", {10, 203, 150, 80}, Style::TabStop, PowerUpItems},
    {K::LText, -1, "Instruction Period Selection\r\n                        指令周期选择", {10, 221, 150, 18}},
    {K::ComboDropList, Dlg::PeriodId, "", {10, 240, 150, 60}, Style::TabStop, PeriodItems},
    {K::LText, -1, "IOB4/OSCO Pin Selection   IOB4功能选择", {170, 34, 155, 8}},
    {K::GroupBox, -1, "", {170, 42, 155, 22}},
    {K::Radio, 1088, "OSCO Pin", {176, 50, 72, 10}, Style::Group | Style::TabStop},
    {K::Radio, 1089, "IOB4 Pin", {252, 50, 68, 10}},
    {K::LText, -1, "IOB3/RSTB Pin Selection   IOB3功能选择", {170, 70, 155, 8}},
    {K::GroupBox, -1, "", {170, 78, 155, 22}},
    {K::Radio, 1090, "IOB3 Pin", {176, 86, 72, 10}, Style::Group | Style::TabStop},
    {K::Radio, 1091, "RSTB Pin", {252, 86, 68, 10}},
    {K::LText, -1, "Power Mode Selection   低功耗模式选择", {170, 106, 155, 8}},
    {K::GroupBox, -1, "", {170, 114, 155, 22}},
    {K::Radio, 1092, "Non-Power Save", {176, 122, 72, 10}, Style::Group | Style::TabStop},
    {K::Radio, 1093, "Power Save", {252, 122, 68, 10}},
    {K::LText, -1, "Read Port Control Bit for Output\r\n                         读端口数据控制位", {170, 142, 155, 18}},
    {K::GroupBox, -1, "", {170, 160, 155, 22}},
    {K::Radio, 1094, "From Registers", {176, 168, 72, 10}, Style::Group | Style::TabStop},
    {K::Radio, 1095, "From Pins", {252, 168, 68, 10}},
    {K::DefPushButton, Dlg::OkId, "确定", {180, 258, 50, 14}, Style::Group | Style::TabStop},
    {K::PushButton, Dlg::CancelId, "取消", {260, 258, 50, 14}, Style::TabStop},
    {K::LText, -1, "WORD1_BIT11", {170, 190, 60, 8}},
    {K::ComboDropList, Dlg::Word1Bit11Id, "", {235, 188, 60, 40}, Style::TabStop, BitItems},
    {K::GroupBox, -1, "仅用于cds文件转bin文件后的配置", {170, 204, 155, 48}},
    {K::LText, 1234, "IOB3 OpenDrain   IOB3开漏使能", {178, 216, 140, 8}},
    {K::GroupBox, 1235, "", {178, 226, 140, 20}},
    {K::Radio, 1232, "Enable", {186, 232, 55, 10}, Style::Group | Style::TabStop},
    {K::Radio, 1233, "Disable", {250, 232, 55, 10}},
};

constexpr DialogTemplate ConfigTemplate{Dlg::TemplateId, "选项设定", 0, {"宋体", 9}, 335, 280, ConfigControls};

constexpr std::string_view PowerOnResetItems[] = {"132us", "4.462ms", "8.814ms", "17.518ms"};
constexpr std::string_view CpuClockItems[] = {"6MHz,Low Speed", "12MHz,Low Speed", "12MHz,Full Speed",
                                              "24MHz,Full Speed"};
constexpr std::string_view WatchdogTimeItems[] = {"72ms", "288ms", "4.5ms", "18ms"};
constexpr std::string_view XoutItems[] = {"12MHz", "16MHz", "24MHz"};
constexpr std::string_view VbusItems[] = {"3.3V", "5V"};

constexpr ControlRow Config1123Controls[] = {
    {K::DefPushButton, IDOK, "确定", {50, 146, 50, 14}, Style::Group | Style::TabStop},
    {K::PushButton, IDCANCEL, "取消", {120, 146, 50, 14}, Style::TabStop},
    {K::CText, Dlg1123::TitleId, "Static", {10, 6, 200, 10}},
    {K::Edit, Dlg1123::WordsId, "", {65, 20, 100, 12}, Style::ReadOnly | Style::TabStop},
    {K::LText, -1, "Option Words", {10, 22, 52, 8}},
    {K::LText, -1, "SEL_POR", {10, 58, 70, 8}},
    {K::LText, -1, "SEL_CPUCLK,FSEN", {10, 76, 70, 8}},
    {K::LText, -1, "WDT_SEL", {10, 94, 70, 8}},
    {K::LText, -1, "XOUT_SEL", {10, 112, 70, 8}},
    {K::LText, -1, "SEL_VBUS", {10, 130, 70, 8}},
    {K::ComboDropList, Dlg1123::PowerOnResetId, "", {85, 56, 120, 60}, Style::TabStop, PowerOnResetItems},
    {K::ComboDropList, Dlg1123::CpuClockId, "", {85, 74, 120, 60}, Style::TabStop, CpuClockItems},
    {K::ComboDropList, Dlg1123::WatchdogTimeId, "", {85, 92, 120, 60}, Style::TabStop, WatchdogTimeItems},
    {K::ComboDropList, Dlg1123::XoutId, "", {85, 110, 120, 60}, Style::TabStop, XoutItems},
    {K::ComboDropList, Dlg1123::VbusId, "", {85, 128, 120, 40}, Style::TabStop, VbusItems},
    {K::CheckBox, Dlg1123::ProtectedId, "Protected", {10, 38, 80, 10}, Style::TabStop},
    {K::CheckBox, Dlg1123::WatchdogId, "EnableWDT", {100, 38, 80, 10}, Style::TabStop},
};

constexpr DialogTemplate Config1123Template{Dlg1123::TemplateId, "选项设定", 0, {"宋体", 9}, 220, 168,
                                            Config1123Controls};

// The radio pairs of the E53 dialog, each with the control field it stands for.
constexpr struct {
    int firstId;
    int FlConfigControls::*field;
} ConfigRadios[] = {
    {Dlg::OscoPinId, &FlConfigControls::oscoPin},     {Dlg::Iob3PinId, &FlConfigControls::iob3Pin},
    {Dlg::PowerModeId, &FlConfigControls::powerMode}, {Dlg::ReadPortId, &FlConfigControls::readPort},
    {Dlg::OpenDrainId, &FlConfigControls::openDrain},
};

constexpr struct {
    int id;
    int FlConfigControls::*field;
} ConfigCombos[] = {
    {Dlg::OscillatorId, &FlConfigControls::oscillator}, {Dlg::LowVoltageId, &FlConfigControls::lowVoltage},
    {Dlg::IrcId, &FlConfigControls::ircFrequency},      {Dlg::PowerUpId, &FlConfigControls::powerUpWatchdog},
    {Dlg::PeriodId, &FlConfigControls::instructionPeriod}, {Dlg::Word1Bit11Id, &FlConfigControls::word1Bit11},
};

constexpr struct {
    int id;
    bool FlConfigControls::*field;
} ConfigChecks[] = {
    {Dlg::SecurityId, &FlConfigControls::security},
    {Dlg::WatchdogId, &FlConfigControls::watchdog},
    {Dlg::SchmittId, &FlConfigControls::schmitt},
};

constexpr struct {
    int id;
    int Fl1123Controls::*field;
} Config1123Combos[] = {
    {Dlg1123::PowerOnResetId, &Fl1123Controls::powerOnReset}, {Dlg1123::CpuClockId, &Fl1123Controls::cpuClock},
    {Dlg1123::WatchdogTimeId, &Fl1123Controls::watchdogTime}, {Dlg1123::XoutId, &Fl1123Controls::xout},
    {Dlg1123::VbusId, &Fl1123Controls::vbus},
};

constexpr struct {
    int id;
    bool Fl1123Controls::*field;
} Config1123Checks[] = {
    {Dlg1123::ProtectedId, &Fl1123Controls::protectedCode},
    {Dlg1123::WatchdogId, &Fl1123Controls::watchdog},
};

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

const MessageMapEntry Cfl_configDlg::MessageMap[] = {
    onNotify(BN_CLICKED, 1088, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, 1089, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, 1090, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, 1091, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, 1092, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, 1093, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, 1094, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, 1095, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, 1232, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, 1233, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, SecurityId, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, WatchdogId, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, SchmittId, handlerOf<&Dlg::onOptionControl>),
    onNotify(CBN_SELCHANGE, OscillatorId, handlerOf<&Dlg::onOptionControl>),
    onNotify(CBN_SELCHANGE, LowVoltageId, handlerOf<&Dlg::onOptionControl>),
    onNotify(CBN_SELCHANGE, IrcId, handlerOf<&Dlg::onOptionControl>),
    onNotify(CBN_SELCHANGE, PowerUpId, handlerOf<&Dlg::onOptionControl>),
    onNotify(CBN_SELCHANGE, PeriodId, handlerOf<&Dlg::onOptionControl>),
    onNotify(CBN_SELCHANGE, Word1Bit11Id, handlerOf<&Dlg::onOptionControl>),
    onNotify(BN_CLICKED, OkId, handlerOf<&Dlg::onOK>),
    onNotify(BN_CLICKED, CancelId, handlerOf<&Dlg::onCancel>),
};

Cfl_configDlg::Cfl_configDlg(FlOptionWords& options)
    : DialogBase(ConfigTemplate, MessageMap)
    , options_(options)
{
}

void Cfl_configDlg::onInitDialog()
{
    setItemText(TitleId, fromUtf8(options_.title()));
    const FlConfigControls c = options_.configControls();
    for (const auto& radio : ConfigRadios)
        checkRadioIndex(radio.firstId, c.*radio.field);
    for (const auto& box : ConfigCombos)
        combo(box.id)->setCurSel(c.*box.field);
    for (const auto& check : ConfigChecks)
        checkDlgButton(check.id, c.*check.field ? 1 : 0);
    setItemText(WordsId, fromUtf8(options_.wordsText()));
}

FlConfigControls Cfl_configDlg::controls() const
{
    FlConfigControls c;
    for (const auto& radio : ConfigRadios)
        c.*radio.field = checkedRadioIndex(radio.firstId);
    for (const auto& box : ConfigCombos)
        c.*box.field = combo(box.id)->getCurSel();
    for (const auto& check : ConfigChecks)
        c.*check.field = isDlgButtonChecked(check.id) == 1;
    return c;
}

void Cfl_configDlg::onOptionControl()
{
    options_.stage(controls());
    setItemText(WordsId, fromUtf8(options_.wordsText()));
}

const MessageMapEntry Cfl1123_configDlg::MessageMap[] = {
    onNotify(BN_CLICKED, ProtectedId, handlerOf<&Dlg1123::onOptionControl>),
    onNotify(BN_CLICKED, WatchdogId, handlerOf<&Dlg1123::onOptionControl>),
    onNotify(CBN_SELCHANGE, PowerOnResetId, handlerOf<&Dlg1123::onOptionControl>),
    onNotify(CBN_SELCHANGE, CpuClockId, handlerOf<&Dlg1123::onOptionControl>),
    onNotify(CBN_SELCHANGE, WatchdogTimeId, handlerOf<&Dlg1123::onOptionControl>),
    onNotify(CBN_SELCHANGE, XoutId, handlerOf<&Dlg1123::onOptionControl>),
    onNotify(CBN_SELCHANGE, VbusId, handlerOf<&Dlg1123::onOptionControl>),
};

Cfl1123_configDlg::Cfl1123_configDlg(FlOptionWords& options)
    : DialogBase(Config1123Template, MessageMap)
    , options_(options)
{
}

void Cfl1123_configDlg::onInitDialog()
{
    setItemText(TitleId, fromUtf8(options_.title()));
    const Fl1123Controls c = options_.config1123Controls();
    for (const auto& box : Config1123Combos)
        combo(box.id)->setCurSel(c.*box.field);
    for (const auto& check : Config1123Checks)
        checkDlgButton(check.id, c.*check.field ? 1 : 0);
    setItemText(WordsId, fromUtf8(options_.wordsText()));
}

Fl1123Controls Cfl1123_configDlg::controls() const
{
    Fl1123Controls c;
    for (const auto& box : Config1123Combos)
        c.*box.field = combo(box.id)->getCurSel();
    for (const auto& check : Config1123Checks)
        c.*check.field = isDlgButtonChecked(check.id) == 1;
    return c;
}

void Cfl1123_configDlg::onOptionControl()
{
    options_.stage(controls());
    setItemText(WordsId, fromUtf8(options_.wordsText()));
}

bool QtChipDialogs::runFlConfig(FlOptionWords& options)
{
    return runConfirmed<Cfl_configDlg>(options);
}

bool QtChipDialogs::runFl1123Config(FlOptionWords& options)
{
    return runConfirmed<Cfl1123_configDlg>(options);
}

} // namespace tarvix
