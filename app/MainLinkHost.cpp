// The main dialog as the programmer link sees it (ILinkHost).
#include "app/CpellucorDlg.h"

#include "app/AreaPages.h"
#include "app/MainChipHost.h"
#include "app/MainJobs.h"
#include "chips/TypeDatabase.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBoxService.h"

namespace tarvix {

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void CpellucorDlg::Message(std::string_view text, std::string_view caption)
{
    MessageBoxService::show(this, Utf8(text), Utf8(caption));
}

void CpellucorDlg::ShowInfoLines(const std::vector<std::string>& lines)
{
    ListBox* info = list(MainId::InfoList);
    info->setFont(InfoListFont());
    info->resetContent();
    for (const std::string& line : lines)
        info->addString(QString::fromStdString(line));
}

void CpellucorDlg::ClearAreaSizes()
{
    list(MainId::SizeList)->resetContent();
}

void CpellucorDlg::SetCommandEnable(int command, bool enabled)
{
    const int index = command - Cmd::FirstToolbar;
    if (index >= 0 && index < Cmd::ToolbarCount)
        m_EnableFlags[static_cast<std::size_t>(index)] = enabled ? 1 : 0;
}

void CpellucorDlg::EnableToolbarButton(int command, bool enabled)
{
    enableToolbarButton(command, enabled && !isBusy());
}

void CpellucorDlg::ReloadTypeList(bool gangOnly)
{
    LoadTypeList(gangOnly);
}

int CpellucorDlg::FindModel(std::string_view name, int startAfter) const
{
    // An exact name wins over a longer name that merely begins with it; the search runs over the
    // type table, which a filtered combo may no longer show whole.
    const auto rows = McuTypeTable.rows();
    const int count = static_cast<int>(rows.size());
    if (count == 0)
        return -1;
    const QString wanted = Utf8(name);
    const int first = (startAfter >= -1 && startAfter < count) ? startAfter + 1 : 0;
    for (const bool exact : {true, false}) {
        for (int i = 0; i < count; ++i) {
            const int row = (first + i) % count;
            const QString model = QString::fromStdString(rows[static_cast<std::size_t>(row)].text(TypeColumn::Model));
            const bool match = exact ? model.compare(wanted, Qt::CaseInsensitive) == 0
                                     : model.startsWith(wanted, Qt::CaseInsensitive);
            if (match)
                return row;
        }
    }
    return -1;
}

McuTypeCodes CpellucorDlg::TypeCodes(int row) const
{
    McuTypeCodes codes;
    const TypeRow* type = McuTypeTable.rowAt(row);
    if (!type)
        return codes;
    codes.family = static_cast<std::int8_t>(type->number(TypeColumn::Class));
    codes.type = static_cast<std::int8_t>(type->number(TypeColumn::SubClass));
    codes.third = static_cast<std::int8_t>(type->number(TypeColumn::ThirdClass));
    codes.romSize = static_cast<std::uint32_t>(type->number(TypeColumn::RomSize));
    codes.optionSize = static_cast<std::uint16_t>(type->number(TypeColumn::OptionSize));
    codes.eepromSize = static_cast<std::uint16_t>(type->number(TypeColumn::EepromSize));
    codes.insWidth = static_cast<std::uint8_t>(type->number(TypeColumn::InsWidth));
    return codes;
}

void CpellucorDlg::ReselectModel(int row)
{
    SelectModelRow(row);
}

void CpellucorDlg::PreselectModel(int row)
{
    SelectModelRow(row);
    const TypeRow* type = McuTypeTable.rowAt(row);
    m_State.SelectedMcuName = type ? type->text(TypeColumn::Model) : std::string();
    m_State.PreviousMcuName = m_State.SelectedMcuName;
    m_State.McuSelected = BuildChip(row);
}

bool CpellucorDlg::RunLinkCall(const std::function<void()>& call)
{
    // While the jobs go (the window closing), a device event has nothing left to run on.
    return m_Jobs && m_Jobs->RunLinkCall(call);
}

void CpellucorDlg::DetachViews()
{
    // The pages show a running job's buffers; they let go once it has ended.
    if (isBusy()) {
        m_DetachViewsPending = true;
        return;
    }
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
        Page(area).detach();
}

void CpellucorDlg::DropSelectedModel()
{
    if (isBusy()) {
        m_DropModelPending = true;
        return;
    }
    // Whatever the buffers came from goes with them: a model chosen later starts empty, and its
    // download must not take the empty areas for an image.
    m_State.ImageLoaded = false;
    m_State.ImageUploaded = false;
    m_State.ChipReadBack = false;
    m_State.McuSelected = false;
    m_RomTailUsed = 0;
    // No row builds nothing: the factory lets go of the chip and of the pages' spans into it.
    m_ChipHost->EndStaging();
    m_Factory.CreateChip(McuTypeTable, -1);
}

} // namespace tarvix
