#pragma once

#include "app/ProjectCommands.h"
#include "app/ProjectHost.h"

namespace tarvix {

class CpellucorDlg;

// The main dialog as the project commands see it; it holds the commands that 32814, 32815 and
// 32852 run.
class MainProjectHost final : public IProjectHost {
public:
    explicit MainProjectHost(CpellucorDlg& dialog) : m_Dialog(dialog), m_Commands(*this) {}

    ProjectCommands& commands() { return m_Commands; }

    QWidget* window() override;
    IChipHost& chipHost() override;
    TypeDatabase& typeTable() override;
    std::shared_ptr<BaseChip> currentChip() override;
    std::shared_ptr<BaseChip> adoptModel(int row) override;
    LoadFlags loadFlags() const override;
    void setLoadFlags(const LoadFlags& flags) override;
    void setOpenedFile(const QString& openedPath, const QString& fileName) override;
    QString nameToPropose() const override;
    void enableCommand(int id) override;
    void clearChangeMarks() override;
    void takeFocus() override;

private:
    CpellucorDlg& m_Dialog;
    ProjectCommands m_Commands;
};

} // namespace tarvix
