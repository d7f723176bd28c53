#pragma once

#include "chips/IChipDialogs.h"

namespace tarvix {

// The chip's dialogs as modal Qt dialogs without an owner; the main dialog owns one and hands
// it to the chips through IChipHost::dialogs. UI thread only. Each dialog's own run function
// does the work; a family with a fixed dialog adds its override here.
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

} // namespace tarvix
