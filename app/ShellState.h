#pragma once
// The selection and load state the main dialog, its jobs and the programmer link share.
// Written on the UI thread only; a job reads what it needs before it starts.
#include <filesystem>
#include <string>

namespace tarvix {

struct ShellState {
    bool McuSelected = false;
    std::string SelectedMcuName; // the model as the combo shows it (UTF-8)
    std::string PreviousMcuName;
    bool ImageLoaded = false;   // the buffers hold an opened image
    bool ChipReadBack = false;  // the buffers hold a chip read out through the programmer
    bool ProjectLoaded = false; // the buffers come from a project file
    bool ImageUploaded = false; // the buffers hold the job fetched back from the programmer
    std::string OpenedFilePath; // file name of the opened image, without its folder

    // The name a save dialog proposes: the opened file's, without its extension, while the
    // buffers hold what it brought; else the model's.
    std::string NameToPropose() const
    {
        if ((ImageLoaded || ProjectLoaded) && !ChipReadBack && !ImageUploaded && !OpenedFilePath.empty())
            return std::filesystem::path(OpenedFilePath).stem().string();
        return SelectedMcuName;
    }
};

} // namespace tarvix
