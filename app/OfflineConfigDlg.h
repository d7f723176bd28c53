#pragma once

#include "app/OfflineSettingsContext.h"
#include "platform/ui/DialogBase.h"

#include <array>

namespace tarvix {

// "脱机操作设置" (261): for each offline step (erase, blank check, program, verify) whether it
// works on the program area, the data area or both. The step boxes only show the steps of
// the offline settings as they stood when this dialog was asked for. OK stores one area byte
// per step: 0x01 program area, 0x04 data area.
class OfflineConfigDlg final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 261;

    // writer and memory must outlive the dialog.
    OfflineConfigDlg(WriterSettings& writer, OfflineDialogMemory& memory, QWidget* parent = nullptr);

    void onInitDialog() override;

protected:
    void doDataExchange(DataExchange& dx) override;

private:
    void onConfirm();

    static const MessageMapEntry MessageMap[];

    WriterSettings& writer_;
    OfflineDialogMemory& memory_;
    std::array<int, 4> steps_{};
    std::array<int, 4> programArea_{};
    std::array<int, 4> dataArea_{};
    std::array<int, 4> wholeArea_{}; // radio index of each row's "全部"
};

} // namespace tarvix
