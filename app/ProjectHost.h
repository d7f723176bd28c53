#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace tarvix {

class BaseChip;
class IChipHost;
class TypeDatabase;

// Where the chip's buffers came from.
struct LoadFlags {
    bool imageLoaded = false;
    bool imageUploaded = false;
    bool chipReadBack = false;
    bool projectLoaded = false;
};

// What the project commands need of the main dialog; tests use a fake.
class IProjectHost {
public:
    virtual ~IProjectHost() = default;

    // Owner of the boxes and dialogs the commands open.
    virtual QWidget* window() = 0;
    // Checksum fields, log and pages as the chip sees them.
    virtual IChipHost& chipHost() = 0;
    virtual TypeDatabase& typeTable() = 0;
    // The chip of the selected model; null when there is none. Commands hold it while their
    // boxes are open: a device event may drop the model meanwhile.
    virtual std::shared_ptr<BaseChip> currentChip() = 0;

    // Makes row `row` of the type table the selected model as a model selection does, except
    // for the load flags and the opened file: edit mode off, the row selected in the model
    // combo, the selected and previous model name set, the chip built (the old one detached and
    // dropped), the option-page rule read from the model's settings file and the pages shown
    // by it, McuSelected set, the area sizes listed with the checksum mode. The new buffers are
    // neither blanked nor attached. Returns the new chip, or null when the row builds none (the
    // host has then done what selecting such a row does).
    virtual std::shared_ptr<BaseChip> adoptModel(int row) = 0;

    virtual LoadFlags loadFlags() const = 0;
    virtual void setLoadFlags(const LoadFlags& flags) = 0;
    // The opened-file text (m_OpenedPath) and the file name without folder (OpenedFilePath).
    virtual void setOpenedFile(const QString& openedPath, const QString& fileName) = 0;
    // The file name a save dialog proposes, without extension.
    virtual QString nameToPropose() const = 0;
    // Enables a command's toolbar button and menu item.
    virtual void enableCommand(int id) = 0;
    // Clears the change marks of the three pages.
    virtual void clearChangeMarks() = 0;
    // Gives the main dialog the focus again.
    virtual void takeFocus() = 0;
};

} // namespace tarvix
