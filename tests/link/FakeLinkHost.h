#pragma once

#include "link/ILinkHost.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tarvix {

// The main dialog as the link sees it: it records what the link writes and plays the model
// combo over a small type table, in which the gang writer serves only some models.
class FakeLinkHost final : public ILinkHost {
public:
    struct Model {
        std::string name;
        bool gang;
        McuTypeCodes codes;
    };

    FakeLinkHost();

    void AddLog(std::string_view text) override;
    void SetLog(std::string_view text) override;
    void Message(std::string_view text, std::string_view caption) override;
    void ShowInfoLines(const std::vector<std::string>& lines) override;
    void ShowAreaSizes() override;
    void ClearAreaSizes() override;
    void SetCommandEnable(int command, bool enabled) override;
    void SetToolbarState(int state) override;
    void EnableToolbarButton(int command, bool enabled) override;
    void ReloadTypeList(bool gangOnly) override;
    int FindModel(std::string_view prefix, int startAfter) const override;
    McuTypeCodes TypeCodes(int row) const override;
    bool McuSelected() const override { return selected; }
    std::string SelectedMcuName() const override { return selectedName; }
    void ReselectModel(int row) override;
    void PreselectModel(int row) override;
    // On a thread of its own, waited for: the test plays the UI thread, which has nothing
    // else to do meanwhile.
    bool RunLinkCall(const std::function<void()>& call) override;
    void DetachViews() override;
    void DropSelectedModel() override;
    void ShowProgress() override { calls.push_back("ShowProgress"); }
    void SetProgressRange(int count) override { calls.push_back("SetProgressRange " + std::to_string(count)); }
    void SetProgress(int position, int percent) override { progress.emplace_back(position, percent); }

    // Chooses a model by name as the user would (the combo must list it).
    void Choose(const std::string& name);
    // The saved enable states of download, upload and read chip, which always go together.
    bool JobCommandsEnabled() const;

    std::vector<Model> table;             // the whole type database, in file order
    std::vector<std::string> combo;       // model combo 1010, empty until a type list is loaded
    std::vector<std::string> log;         // log texts, without time stamps
    std::vector<std::string> connection;  // connection list 1032
    std::vector<std::pair<std::string, std::string>> messages;  // text, caption
    std::vector<std::string> info;        // information list 1026
    std::vector<std::string> areaSizes;   // area-size list 1030
    std::map<int, bool> enable;           // saved enable flags by command
    std::map<int, bool> buttons;          // buttons set directly
    int toolbarState = -1;
    std::vector<bool> reloads;            // gang-only flag of every type-list reload
    bool selected = false;
    std::string selectedName;
    int selectedRow = -1;
    bool chip = false;                    // a chip object exists
    bool viewsAttached = false;
    std::vector<std::string> calls;       // every call, in order
    std::vector<std::pair<int, int>> progress;  // bar position and percentage, in order
    // Runs once, inside the next message box, as the event loop of a modal box would.
    std::function<void()> duringMessage;
};

} // namespace tarvix
