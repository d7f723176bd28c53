#pragma once

#include "chips/families/abov/AbovOptions.h"
#include "platform/ui/DialogBase.h"

namespace tarvix {

// Cabov_configDlg (185 "选项设定"): three lists and three check boxes over option bytes 0 and 1.
// Every change re-stages the bytes in the AbovOptions it edits; the chip writes them back
// only when the dialog ends with OK.
class AbovOptionsDlg final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 185;
    static constexpr int TitleId = 1083;
    static constexpr int WordsLabelId = 1102;
    static constexpr int WordsId = 1107;
    static constexpr int OscillationId = 1084;
    static constexpr int ResetId = 1085;
    static constexpr int ReleaseTimeId = 1086;
    static constexpr int LockId = 1078;
    static constexpr int SubActiveId = 1079;
    static constexpr int DisableOnpId = 1080;
    static constexpr int OkId = 1139;
    static constexpr int CancelId = 1097;

    explicit AbovOptionsDlg(AbovOptions& options);

    void onInitDialog() override;

protected:
    void doDataExchange(DataExchange& dx) override;

private:
    void onControlChanged();

    static const MessageMapEntry MessageMap[];

    AbovOptions& options_;
    int lock_ = 0;
    int subActive_ = 0;
    int disableOnp_ = 0;
};

} // namespace tarvix
