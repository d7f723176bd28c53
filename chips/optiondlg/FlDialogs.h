#pragma once

#include "chips/families/fl/FlOptionWords.h"
#include "platform/ui/DialogBase.h"

namespace tarvix {

// The E53 option dialog (182 "选项设定"): combos, radio pairs and check boxes over option words
// 0 and 1. Every change re-stages the words in the FlOptionWords it edits; the chip writes them
// back only when the dialog ends with OK.
class Cfl_configDlg final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 182;
    static constexpr int WordsId = 1077;
    static constexpr int TitleId = 1083;
    static constexpr int SecurityId = 1078;
    static constexpr int WatchdogId = 1079;
    static constexpr int SchmittId = 1080;
    static constexpr int OscillatorId = 1082;
    static constexpr int LowVoltageId = 1084;
    static constexpr int IrcId = 1085;
    static constexpr int PowerUpId = 1086;
    static constexpr int PeriodId = 1087;
    static constexpr int Word1Bit11Id = 1231;
    static constexpr int OscoPinId = 1088;   // 1088/1089
    static constexpr int Iob3PinId = 1090;   // 1090/1091
    static constexpr int PowerModeId = 1092; // 1092/1093
    static constexpr int ReadPortId = 1094;  // 1094/1095
    static constexpr int OpenDrainId = 1232; // 1232/1233
    static constexpr int OkId = 1096;
    static constexpr int CancelId = 1097;

    explicit Cfl_configDlg(FlOptionWords& options);

    void onInitDialog() override;

private:
    FlConfigControls controls() const;
    void onOptionControl();

    static const MessageMapEntry MessageMap[];

    FlOptionWords& options_;
};

// The U83 option dialog (183 "选项设定") over option words 0 and 1, staged the same way.
class Cfl1123_configDlg final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 183;
    static constexpr int TitleId = 1076;
    static constexpr int WordsId = 1180;
    static constexpr int ProtectedId = 1078;
    static constexpr int WatchdogId = 1079;
    static constexpr int PowerOnResetId = 1084;
    static constexpr int CpuClockId = 1085;
    static constexpr int WatchdogTimeId = 1086;
    static constexpr int XoutId = 1087;
    static constexpr int VbusId = 1231;

    explicit Cfl1123_configDlg(FlOptionWords& options);

    void onInitDialog() override;

private:
    Fl1123Controls controls() const;
    void onOptionControl();

    static const MessageMapEntry MessageMap[];

    FlOptionWords& options_;
};

} // namespace tarvix
