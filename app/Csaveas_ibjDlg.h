#pragma once

#include "platform/ui/DialogBase.h"

#include <string>
#include <vector>

namespace tarvix {

// Chooses the model a loaded project moves to (212): a drop-down list of the series' models,
// none selected, and "切换芯片型号", which reminds the user to save again.
class Csaveas_ibjDlg final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 212;
    static constexpr int ModelListId = 1262;
    static constexpr int SwitchButtonId = 1208;

    explicit Csaveas_ibjDlg(std::vector<std::string> seriesModelNames, QWidget* parent = nullptr);

    // The model picked in this run; empty when none was.
    const std::string& SwitchModelName() const { return switchModelName_; }

    void onInitDialog() override;

private:
    void onSelChange();
    void onSwitch();

    static const MessageMapEntry MessageMap[];

    std::vector<std::string> names_;
    std::string switchModelName_;
};

} // namespace tarvix
