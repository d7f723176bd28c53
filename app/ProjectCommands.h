#pragma once

#include "app/ProjectSeries.h"

#include <memory>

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
    std::shared_ptr<BaseChip> chipToSave();
    // No model, or its image gone: nothing is loaded and no file is open.
    void dropOpenedModel();

    IProjectHost& host_;
    ProjectCodes lastProjectCodes_;
};

} // namespace tarvix
