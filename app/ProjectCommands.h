#pragma once

#include "app/ProjectSeries.h"

namespace tarvix {

class BaseChip;
class IProjectHost;

// The project-file commands of the main dialog (Cmd::OpenProject, Cmd::SaveProject,
// Cmd::SwitchProjectModel): open, save and move a loaded project to another model of its series.
class ProjectCommands {
public:
    explicit ProjectCommands(IProjectHost& host) : host_(host) {}

    // Asks for a file and opens it; a cancelled, unreadable or unsupported file changes nothing.
    void OnOpenProject();
    // Asks for a file and writes the chip's type and areas to it.
    void OnSaveProject();
    // Asks for another model of the series and moves the areas into its chip.
    void OnSwitchProjectModel();

    const ProjectCodes& LastProjectCodes() const { return lastProjectCodes_; }

private:
    // The current chip when its buffers hold an image worth saving.
    BaseChip* chipToSave();

    IProjectHost& host_;
    ProjectCodes lastProjectCodes_;
};

} // namespace tarvix
