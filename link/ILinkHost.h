#pragma once

#include "link/IProgressSink.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvix {

// Commands whose enable state the link sets (entries of the main dialog's enable flags).
inline constexpr int kCommandRollingCode = 32817;
inline constexpr int kCommandDownload = 32818;
inline constexpr int kCommandUpload = 32819;
inline constexpr int kCommandReadChip = 32820;
// The toolbar button "删除程序", enabled and disabled directly.
inline constexpr int kCommandDeleteProgram = 32823;

// The type-table columns of one model, as numbers.
struct McuTypeCodes {
    std::int8_t family = 0;
    std::int8_t type = 0;
    std::int8_t third = 0;
    std::uint32_t romSize = 0;
    std::uint16_t optionSize = 0;
    std::uint16_t eepromSize = 0;
    std::uint8_t insWidth = 0;
};

// What the link does to the main dialog. The main dialog implements it on the UI thread (the
// progress of IProgressSink comes from workers and is queued); tests use a fake. Texts are UTF-8.
class ILinkHost : public IProgressSink {
public:
    virtual ~ILinkHost() = default;

    // The time-stamped log.
    virtual void AddLog(std::string_view text) = 0;
    // The connection list (1032): afterwards it holds only this line.
    virtual void SetLog(std::string_view text) = 0;
    // A message box with an OK button.
    virtual void Message(std::string_view text, std::string_view caption) = 0;
    // Refills the information list (1026); no lines empties it.
    virtual void ShowInfoLines(const std::vector<std::string>& lines) = 0;
    // Refills the area-size list (1030) and the pages for the current chip.
    virtual void ShowAreaSizes() = 0;
    // Empties the area-size list (1030).
    virtual void ClearAreaSizes() = 0;

    // The saved enable state of a command, applied by SetToolbarState(0).
    virtual void SetCommandEnable(int command, bool enabled) = 0;
    // 0 idle (saved states), 1 all enabled, 2 busy (all disabled).
    virtual void SetToolbarState(int state) = 0;
    virtual void EnableToolbarButton(int command, bool enabled) = 0;

    // Loads the type database (only the gang types when `gangOnly`) and refills the model combo.
    virtual void ReloadTypeList(bool gangOnly) = 0;
    // The model combo's prefix search (letters without case), starting after item `startAfter`
    // (-1: from the top) and wrapping; -1 when no item begins with `prefix`.
    virtual int FindModel(std::string_view prefix, int startAfter) const = 0;
    virtual McuTypeCodes TypeCodes(int row) const = 0;
    virtual bool McuSelected() const = 0;
    virtual std::string SelectedMcuName() const = 0;
    // Selects combo item `row` again after a reload and makes it the selected row.
    virtual void ReselectModel(int row) = 0;
    // Chooses the model of combo item `row`: selects it, takes its name, marks a model chosen
    // and builds its chip object.
    virtual void PreselectModel(int row) = 0;
    // Runs `call` away from the UI thread, with the window's commands held off as for a job,
    // and returns once it has ended; the window keeps handling events meanwhile, so a silent
    // programmer never freezes it. `call` runs link commands only. False when the window is
    // closing.
    virtual bool RunLinkCall(const std::function<void()>& call) = 0;

    // Empties the program, option and data views.
    virtual void DetachViews() = 0;
    // Forgets the chosen model: no image loaded, no chip object, no model chosen.
    virtual void DropSelectedModel() = 0;
};

} // namespace tarvix
