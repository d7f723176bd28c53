#pragma once

#include <cstdint>
#include <optional>

namespace tarvix {

class BaseChip;
class OptionWords;
class C51FixedOptions;
class ElanOptionWords;
class AbovOptions;
class FlOptionWords;
class SnOptionWords;

// The modal dialogs a chip runs, implemented by the main dialog over Qt and by a scripted
// fake in tests. The chip is passed explicitly so a dialog never reaches for the current one.
// Families with fixed dialogs of their own add one function each.
class IChipDialogs {
public:
    virtual ~IChipDialogs() = default;

    // The option-list dialog on the chip's option table. It edits a copy of words, calling
    // back the chip's InitOptionDialog and OnOptionChanged through IOptionListView; on OK the
    // copy replaces words and the result is true, on Cancel words stay as they were.
    virtual bool runOptionList(BaseChip& chip, OptionWords& words) = 0;
    // The option-bit dialog; the chip keeps its own staged words through IOptionBitView.
    // True when the user confirmed.
    virtual bool runOptionBits(BaseChip& chip) = 0;
    // The 24Cxx model chooser: the index of the chosen entry (0..8), none when cancelled.
    virtual std::optional<int> choose24Cxx() = 0;
    // The ZK103/ZK104 option dialog on staged option bytes 30 and 31; true when confirmed.
    virtual bool runC51FixedOptions(C51FixedOptions& options) = 0;
    // The ZK103/ZK104 fill-value dialog: 0x00 or 0xFF as chosen, however the dialog ends.
    virtual std::uint8_t chooseC51FillValue() = 0;

    // The ELAN option dialogs on the staged option block; true when confirmed. 372 serves
    // ELANChip, ZK202 and ZK203, 468 ZK204, 520 ZK201.
    virtual bool runElan372(ElanOptionWords& words) = 0;
    virtual bool runElan468(ElanOptionWords& words) = 0;
    virtual bool runElan520(ElanOptionWords& words) = 0;
    // The ABOV option dialog on staged option bytes 0 and 1; true when confirmed.
    virtual bool runAbovOptions(AbovOptions& options) = 0;
    // The E53 option dialog (182) on staged option words 0 and 1; true when confirmed.
    virtual bool runFlConfig(FlOptionWords& options) = 0;
    // The U83 option dialog (183) on staged option words 0 and 1; true when confirmed.
    virtual bool runFl1123Config(FlOptionWords& options) = 0;
    // The SN option dialog (184) on staged option words A and B; true when confirmed.
    virtual bool runSnConfig(SnOptionWords& options) = 0;
};

} // namespace tarvix
