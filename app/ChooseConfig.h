#pragma once

#include "platform/ui/DialogBase.h"

namespace tarvix {

class CpellucorDlg;

// "Dialog" (243): switches the owner's edit mode and its information (option) page at once.
// The owner, set with setOwner before the dialog runs, is the main dialog.
class ChooseConfig final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 243;
    static constexpr int EditCheck = 1078;
    static constexpr int InfoCheck = 1079;

    explicit ChooseConfig(QWidget* parent = nullptr);

    void onInitDialog() override;

private:
    void OnConfirm();
    CpellucorDlg* Owner() const;

    static const MessageMapEntry MessageMap[];
};

} // namespace tarvix
