#pragma once

#include "chips/IChipHost.h"

namespace tarvix {

class CpellucorDlg;

// The main dialog as the chip layer sees it. Calls from a worker are carried out on the UI
// thread, in order, before they return.
class MainChipHost final : public IChipHost {
public:
    explicit MainChipHost(CpellucorDlg& dialog) : m_Dialog(dialog) {}

    int message(std::string_view text, std::string_view caption, int buttons) override;
    void setField(Field field, std::string_view text) override;
    void setLabel(Label label, std::string_view text) override;
    void setMergedChecksumText(std::string_view text) override;
    bool oldAlgorithm() const override;
    int checksumMode() const override;
    bool editMode() const override;
    bool chipReadBack() const override;
    bool projectLoaded() const override;
    void setReservedAreaUsed(bool used) override;
    void addLog(std::string_view text) override;
    void appendRawLogLine(std::string_view text) override;
    IAreaView& view(ChipArea area) override;
    IChipDialogs& dialogs() override;

private:
    CpellucorDlg& m_Dialog;
};

} // namespace tarvix
