#pragma once

#include "chips/families/c51/C51FixedOptions.h"
#include "platform/ui/DialogBase.h"

namespace tarvix {

// The option dialogs of ZK103 (190) and ZK104 (106) "选项设定": check boxes and an ISP-area radio
// group over option bytes 30 and 31. Every click re-stages the bytes in the C51FixedOptions it
// edits; the chip writes them back only when the dialog ends with OK.
class C51FixedOptionsDlg final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int ZK103TemplateId = 190;
    static constexpr int ZK104TemplateId = 106;
    static constexpr int TitleId = 1083;
    static constexpr int WordsId = 1077;
    static constexpr int CodeProtectionId = 1078;
    static constexpr int ResetId = 1079;
    static constexpr int HardLockId = 1080;
    static constexpr int IspProtectionId = 1130;
    static constexpr int StrongDriveId = 1181;  // ZK104 only
    static constexpr int ZK103FirstAreaId = 1216; // 1216..1219
    static constexpr int ZK104FirstAreaId = 1253; // 1253..1256
    static constexpr int ZK103OkId = 1208;
    static constexpr int ZK103CancelId = 1097;
    static constexpr int ZK104OkId = 1257;
    static constexpr int ZK104CancelId = 1258;

    explicit C51FixedOptionsDlg(C51FixedOptions& options);

    void onInitDialog() override;

protected:
    void doDataExchange(DataExchange& dx) override;

private:
    void onControlClicked();
    bool isZK104() const { return options_.model() == C51FixedOptions::Model::ZK104; }

    static const MessageMapEntry MessageMap[];

    C51FixedOptions& options_;
    int codeProtection_ = 0;
    int reset_ = 0;
    int hardLock_ = 0;
    int strongDrive_ = 0;
    int ispProtection_ = 0;
    int ispArea_ = 0;
};

// The fill-value dialog of ZK103 and ZK104 (189 "填充区"): 0x00 (preset) or 0xFF. Its choice
// counts however the dialog ends.
class C51FillDlg final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 189;
    static constexpr int ZeroId = 1212;
    static constexpr int BlankId = 1213;

    C51FillDlg();

    // Runs the dialog modally and returns the value chosen, however it ended.
    static std::uint8_t run();

    void onInitDialog() override;
    std::uint8_t fillValue() const { return zero_ ? 0x00 : 0xFF; }

private:
    void onZero();
    void onBlank();

    static const MessageMapEntry MessageMap[];

    bool zero_ = true; // the 0x00 choice
};

} // namespace tarvix
