#include "chips/ChipFactory.h"

#include "chips/IChipDialogs.h"

#include <string>

namespace tarvix {

namespace {

bool isChooserRow(const TypeRow& row)
{
    return row.number(TypeColumn::Class) == Eeprom24CxxFamily
           && row.number(TypeColumn::SubClass) == Eeprom24CxxChooserType;
}

void apply24CxxChoice(TypeRow& row, int index)
{
    row.setText(TypeColumn::Model, std::string(Eeprom24CxxModels[static_cast<std::size_t>(index)]));
    row.setText(TypeColumn::RomSize, std::to_string(128 << index));
}

std::string unsupportedText(const TypeRow& row)
{
    return "型号 " + row.text(TypeColumn::Model) + " 的芯片类别（" + row.text(TypeColumn::Class) + "/"
           + row.text(TypeColumn::SubClass) + "/" + row.text(TypeColumn::ThirdClass) + "）不受支持，未建立芯片";
}

} // namespace

void ResetChecksumLabels(IChipHost& host)
{
    host.setLabel(IChipHost::Label::Total, "校验和");
    host.setLabel(IChipHost::Label::Crc, "校验码");
    host.setLabel(IChipHost::Label::OptionArea, "选项区");
    ClearChecksumFields(host);
}

ChipFactory::ChipFactory(const ChipRegistry& registry, IChipHost& host, WriterSettings& writer,
                         RollingCodeConfig& rollingCode)
    : registry_(registry), host_(host), writer_(writer), rollingCode_(rollingCode)
{
}

void ChipFactory::discardCurrent()
{
    // The pages show spans into the chip's buffers: let go of them before the chip goes.
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
        host_.view(area).detach();
    current_.reset();
}

std::shared_ptr<BaseChip> ChipFactory::CreateChip(TypeDatabase& table, int rowIndex)
{
    discardCurrent();
    rollingCode_ = {};
    writer_.writerFlags = NewChipWriterFlags;
    ResetChecksumLabels(host_);

    TypeRow* row = table.rowAt(rowIndex);
    if (!row)
        return nullptr;
    if (isChooserRow(*row)) {
        const auto choice = host_.dialogs().choose24Cxx();
        // The chooser's event loop may have reloaded the table or built another chip.
        row = table.rowAt(rowIndex);
        if (!row)
            return nullptr;
        if (choice && *choice >= 0 && *choice < static_cast<int>(Eeprom24CxxModels.size()) && isChooserRow(*row))
            apply24CxxChoice(*row, *choice);
    }

    const ChipClassId id = SelectChipClass(row->number(TypeColumn::Class), row->number(TypeColumn::SubClass),
                                           row->number(TypeColumn::ThirdClass));
    const ChipMaker maker = registry_.find(id);
    if (!maker) {
        host_.addLog(unsupportedText(*row));
        return nullptr;
    }
    std::shared_ptr<BaseChip> chip = maker(*row, host_);
    if (current_)
        discardCurrent();
    current_ = std::move(chip);
    return current_;
}

} // namespace tarvix
