#pragma once

#include "chips/IChipDialogs.h"
#include "platform/ui/DialogCodes.h"

namespace tarvix {

// The chip's dialogs as modal Qt dialogs without an owner; the main dialog owns one and hands
// it to the chips through IChipHost::dialogs. UI thread only. A family with a fixed dialog
// adds its override here, which runs the dialog through runConfirmed.
class QtChipDialogs final : public IChipDialogs {
public:
    bool runOptionList(BaseChip& chip, OptionWords& words) override;
    bool runOptionBits(BaseChip& chip) override;
    std::optional<int> choose24Cxx() override;
    // In C51Dialogs.cpp.
    bool runC51FixedOptions(C51FixedOptions& options) override;
    std::uint8_t chooseC51FillValue() override;
    // In ElanDialogs.cpp.
    bool runElan372(ElanOptionWords& words) override;
    bool runElan468(ElanOptionWords& words) override;
    bool runElan520(ElanOptionWords& words) override;
    // In AbovDialog.cpp.
    bool runAbovOptions(AbovOptions& options) override;
    // In FlDialogs.cpp.
    bool runFlConfig(FlOptionWords& options) override;
    bool runFl1123Config(FlOptionWords& options) override;
    // In SnDialogs.cpp.
    bool runSnConfig(SnOptionWords& options) override;
};

// Runs a dialog of class Dlg over what it edits, modally; true when it ends with OK.
template <class Dlg, class Edited>
bool runConfirmed(Edited& edited)
{
    Dlg dialog(edited);
    return dialog.doModal() == IDOK;
}

} // namespace tarvix
