#include "FakeLinkHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <thread>
#include <utility>

namespace tarvix {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

FakeLinkHost::FakeLinkHost()
{
    table = {
        {"FT60F011A", true, {5, 1, 2, 1024, 2, 0, 14}},
        {"SN8P2501B", false, {12, 3, 0, 1024, 1, 0, 16}},
        {"FT61F02", true, {5, 2, 0, 2048, 2, 128, 14}},
        {"HT66F002", false, {6, 1, 0, 1024, 0, 64, 16}},
    };
    for (int command = 32813; command <= 32823; ++command)
        enable[command] = true;
}

void FakeLinkHost::AddLog(std::string_view text)
{
    log.emplace_back(text);
    calls.push_back("AddLog " + std::string(text));
}

void FakeLinkHost::SetLog(std::string_view text)
{
    connection = {std::string(text)};
    calls.push_back("SetLog " + std::string(text));
}

void FakeLinkHost::Message(std::string_view text, std::string_view caption)
{
    messages.emplace_back(text, caption);
    calls.push_back("Message " + std::string(text));
    if (duringMessage)
        std::exchange(duringMessage, nullptr)();
}

void FakeLinkHost::ShowInfoLines(const std::vector<std::string>& lines)
{
    info = lines;
    calls.push_back("ShowInfoLines");
}

void FakeLinkHost::ShowAreaSizes()
{
    areaSizes = {"sizes of " + selectedName};
    calls.push_back("ShowAreaSizes");
}

void FakeLinkHost::ClearAreaSizes()
{
    areaSizes.clear();
    calls.push_back("ClearAreaSizes");
}

void FakeLinkHost::SetCommandEnable(int command, bool enabled)
{
    enable[command] = enabled;
}

void FakeLinkHost::SetToolbarState(int state)
{
    toolbarState = state;
    calls.push_back("SetToolbarState " + std::to_string(state));
}

void FakeLinkHost::EnableToolbarButton(int command, bool enabled)
{
    buttons[command] = enabled;
}

void FakeLinkHost::ReloadTypeList(bool gangOnly)
{
    combo.clear();
    for (const Model& m : table) {
        if (!gangOnly || m.gang)
            combo.push_back(m.name);
    }
    reloads.push_back(gangOnly);
    calls.push_back(gangOnly ? "ReloadTypeList gang" : "ReloadTypeList all");
}

int FakeLinkHost::FindModel(std::string_view prefix, int startAfter) const
{
    const int n = static_cast<int>(combo.size());
    for (int k = 1; k <= n; ++k) {
        const int row = (startAfter + k) % n;
        if (StartsWithNoCase(combo[static_cast<std::size_t>(row)], prefix))
            return row;
    }
    return -1;
}

McuTypeCodes FakeLinkHost::TypeCodes(int row) const
{
    const std::string& name = combo.at(static_cast<std::size_t>(row));
    return std::find_if(table.begin(), table.end(), [&](const Model& m) { return m.name == name; })->codes;
}

void FakeLinkHost::ReselectModel(int row)
{
    selectedRow = row;
    calls.push_back("ReselectModel " + combo.at(static_cast<std::size_t>(row)));
}

void FakeLinkHost::PreselectModel(int row)
{
    selectedRow = row;
    selectedName = combo.at(static_cast<std::size_t>(row));
    selected = true;
    chip = true;
    viewsAttached = true;
    calls.push_back("PreselectModel " + selectedName);
}

bool FakeLinkHost::RunLinkCall(const std::function<void()>& call)
{
    std::thread(call).join();
    return true;
}

void FakeLinkHost::DetachViews()
{
    viewsAttached = false;
    calls.push_back("DetachViews");
}

void FakeLinkHost::DropSelectedModel()
{
    selected = false;
    chip = false;
    selectedRow = -1;
    calls.push_back("DropSelectedModel");
}

void FakeLinkHost::Choose(const std::string& name)
{
    selectedRow = FindModel(name, -1);
    selectedName = combo.at(static_cast<std::size_t>(selectedRow));
    selected = true;
    chip = true;
    viewsAttached = true;
}

bool FakeLinkHost::JobCommandsEnabled() const
{
    const bool download = enable.at(kCommandDownload);
    EXPECT_EQ(enable.at(kCommandUpload), download);
    EXPECT_EQ(enable.at(kCommandReadChip), download);
    return download;
}

} // namespace tarvix
