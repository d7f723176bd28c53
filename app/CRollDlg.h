#pragma once

#include "chips/JobSettings.h"
#include "platform/ui/DialogBase.h"

#include <cstdint>
#include <string>

namespace tarvix {

class BaseChip;

// "滚动码设置" (136): switches the rolling code on or off and takes its addresses, start and
// end values and increment. OK (or Enter) with every check passed replaces the record, OK with
// the code switched off clears it; Cancel and Esc leave it as it was.
class CRollDlg final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 136;

    // record must outlive the dialog; the chip is read here only (family, program addresses).
    // insWidthText: the instruction width column of the selected type row, shown in the
    // information list.
    CRollDlg(RollingCodeConfig& record, const BaseChip& chip, std::string insWidthText, QWidget* parent = nullptr);

    void onInitDialog() override;

protected:
    void doDataExchange(DataExchange& dx) override;

private:
    void onEnable();
    void onDisable();
    void onAddressCount1();
    void onAddressCount2();
    void onAddressCount3();
    void onAddressCount4();
    void onConfirm();

    void refreshState();
    void enableFields(bool enable);
    void showAddressCount(int count);
    void showValueRange();

    static const MessageMapEntry MessageMap[];

    RollingCodeConfig& record_;
    const int family_;
    const std::uint32_t lowestAddress_;
    const std::uint32_t endAddress_; // highest program address + 1
    const std::string insWidthText_;
    int enableChoice_ = 0; // 0 "滚动码功能使能", 1 "滚动码功能不使能"
    int countChoice_ = -1; // 0..3: one to four addresses
    QString addressText_;
    QString startText_;
    QString endText_;
    QString incrementText_ = QStringLiteral("1");
    std::uint64_t maximum_ = 0;
};

} // namespace tarvix
