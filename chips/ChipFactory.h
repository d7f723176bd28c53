#pragma once

#include "chips/BaseChip.h"
#include "chips/ChipClass.h"
#include "chips/JobSettings.h"
#include "chips/TypeDatabase.h"

#include <array>
#include <memory>
#include <string_view>

namespace tarvix {

// The models the 24Cxx chooser offers, in its order; entry i has a program of 128 << i bytes.
inline constexpr std::array<std::string_view, 9> Eeprom24CxxModels = {
    "24C01", "24C02", "24C04", "24C08", "24C16", "24C32", "24C64", "24C128", "24C256",
};

// The family and type codes of the type whose size the user picks before its chip is built.
inline constexpr int Eeprom24CxxFamily = 100;
inline constexpr int Eeprom24CxxChooserType = 1;

// Gives the checksum labels their default texts ("校验和", "校验码", "选项区") and empties the
// five checksum fields.
void ResetChecksumLabels(IChipHost& host);

// Builds the chip object of the selected type and keeps it as the current chip. The chip is
// shared: a worker that copies the pointer keeps its chip alive across a model change.
class ChipFactory {
public:
    // registry, host and the two job records must outlive the factory.
    ChipFactory(const ChipRegistry& registry, IChipHost& host, WriterSettings& writer,
                RollingCodeConfig& rollingCode);

    // Null before the first selection and after a selection that built no chip.
    const std::shared_ptr<BaseChip>& CurrentChip() const { return current_; }

    // Replaces the current chip by the one of row rowIndex of table: detaches the three pages
    // and drops the old chip, switches the rolling code off, sets the offline flags word to
    // NewChipWriterFlags, resets the checksum labels, then builds the class the row's codes
    // select. For the 24Cxx chooser type the chooser runs first and a confirmed choice
    // rewrites the row's model name and program size. Returns the new chip, or null when
    // there is no such row, when the codes name no class that is linked in (logged), or
    // when the row is refused (logged by BaseChip::create). UI thread only.
    std::shared_ptr<BaseChip> CreateChip(TypeDatabase& table, int rowIndex);

private:
    void discardCurrent();

    const ChipRegistry& registry_;
    IChipHost& host_;
    WriterSettings& writer_;
    RollingCodeConfig& rollingCode_;
    std::shared_ptr<BaseChip> current_;
};

} // namespace tarvix
