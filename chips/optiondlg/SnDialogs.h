#pragma once

#include "chips/families/sn/SnOptionWords.h"
#include "platform/ui/DialogBase.h"

namespace tarvix {

// The SN option dialog (184 "选项配置") shared by nine models, each preparing its captions,
// lists and extras (SnDialogLayout). Every change re-stages words A and B in the SnOptionWords
// it edits; the chip writes them back only when the dialog ends with OK.
class Csn_configDlg final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 184;
    static constexpr int TitleId = 1083;
    static constexpr int WordsId = 1077;
    static constexpr int SecurityId = 1078;
    static constexpr int NoiseFilterId = 1079;
    static constexpr int FcpuId = 1082;
    static constexpr int HighClockId = 1084;
    static constexpr int WatchdogId = 1085;
    static constexpr int LvdId = 1086;
    static constexpr int ResetPinId = 1121; // 1121 the pin, 1123 "RESET"
    static constexpr int ResetId = 1123;
    static constexpr int OkId = 1122;
    static constexpr int CancelId = 1097;
    static constexpr int Box1080Id = 1080;
    static constexpr int Label1176Id = 1176;
    static constexpr int List1087Id = 1087;
    static constexpr int Box1130Id = 1130;

    explicit Csn_configDlg(SnOptionWords& options);

    void onInitDialog() override;

private:
    SnControls controls() const;
    void onOptionControl();

    static const MessageMapEntry MessageMap[];

    SnOptionWords& options_;
};

} // namespace tarvix
