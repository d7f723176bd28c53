// The project-file commands of the main dialog and what they reach of it.
#include "app/MainProjectHost.h"

#include "app/CpellucorDlg.h"
#include "app/MainChipHost.h"
#include "chips/TypeDatabase.h"

namespace tarvix {

void CpellucorDlg::OnOpenProject()
{
    m_ProjectHost->commands().OnOpenProject();
}

void CpellucorDlg::OnSaveProject()
{
    m_ProjectHost->commands().OnSaveProject();
}

void CpellucorDlg::OnSwitchProjectModel()
{
    m_ProjectHost->commands().OnSwitchProjectModel();
}

QWidget* MainProjectHost::window()
{
    return &m_Dialog;
}

IChipHost& MainProjectHost::chipHost()
{
    return *m_Dialog.m_ChipHost;
}

TypeDatabase& MainProjectHost::typeTable()
{
    return McuTypeTable;
}

std::shared_ptr<BaseChip> MainProjectHost::currentChip()
{
    return m_Dialog.ChipForCommand();
}

std::shared_ptr<BaseChip> MainProjectHost::adoptModel(int row)
{
    const TypeRow* type = McuTypeTable.rowAt(row);
    m_Dialog.AdoptModelRow(row, type ? type->text(TypeColumn::Model) : std::string());
    return currentChip();
}

LoadFlags MainProjectHost::loadFlags() const
{
    const ShellState& state = m_Dialog.m_State;
    return {.imageLoaded = state.ImageLoaded,
            .imageUploaded = state.ImageUploaded,
            .chipReadBack = state.ChipReadBack,
            .projectLoaded = state.ProjectLoaded};
}

void MainProjectHost::setLoadFlags(const LoadFlags& flags)
{
    ShellState& state = m_Dialog.m_State;
    state.ImageLoaded = flags.imageLoaded;
    state.ImageUploaded = flags.imageUploaded;
    state.ChipReadBack = flags.chipReadBack;
    state.ProjectLoaded = flags.projectLoaded;
}

void MainProjectHost::setOpenedFile(const QString& openedPath, const QString& fileName)
{
    m_Dialog.m_OpenedPath = openedPath;
    m_Dialog.m_State.OpenedFilePath = fileName.toStdString();
}

QString MainProjectHost::nameToPropose() const
{
    return QString::fromStdString(m_Dialog.m_State.NameToPropose());
}

void MainProjectHost::enableCommand(int id)
{
    // The saved enable state is the programmer's to set: the next idle state applies it again.
    m_Dialog.EnableToolbarButton(id, true);
    m_Dialog.enableMenuItem(id, true);
}

void MainProjectHost::clearChangeMarks()
{
    m_Dialog.ClearChangeMarks();
}

void MainProjectHost::takeFocus()
{
    m_Dialog.activateWindow();
    m_Dialog.setFocus();
}

} // namespace tarvix
