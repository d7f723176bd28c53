#pragma once

#include "chips/IChipDialogs.h"
#include "chips/IChipHost.h"
#include "chips/families/abov/AbovOptions.h"
#include "chips/families/elan/ElanOptionWords.h"
#include "support/FakeAreaView.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvix::test {

// The chip's modal dialogs answered by a script: each run calls the test's handler (none
// set: the user cancels); the chooser takes its answers from a queue (empty: cancelled).
class FakeChipDialogs final : public IChipDialogs {
public:
    bool runOptionList(BaseChip& chip, OptionWords& words) override
    {
        ++optionListRuns;
        return optionList ? optionList(chip, words) : false;
    }
    bool runOptionBits(BaseChip& chip) override
    {
        ++optionBitRuns;
        return optionBits ? optionBits(chip) : false;
    }
    std::optional<int> choose24Cxx() override
    {
        ++chooserRuns;
        if (chooserAnswers.empty())
            return std::nullopt;
        const auto answer = chooserAnswers.front();
        chooserAnswers.pop_front();
        return answer;
    }

    bool runC51FixedOptions(C51FixedOptions& options) override
    {
        ++c51FixedRuns;
        return c51Fixed ? c51Fixed(options) : false;
    }
    std::uint8_t chooseC51FillValue() override
    {
        ++c51FillRuns;
        return c51FillValue;
    }

    bool runElan372(ElanOptionWords& words) override { return runElan(words); }
    bool runElan468(ElanOptionWords& words) override { return runElan(words); }
    bool runElan520(ElanOptionWords& words) override { return runElan(words); }
    // Records which ELAN dialog ran, then lets the test's handler edit the staged words.
    bool runElan(ElanOptionWords& words)
    {
        elanRuns.push_back(words.dialog());
        return elan ? elan(words) : false;
    }

    bool runAbovOptions(AbovOptions& options) override
    {
        ++abovRuns;
        return abov ? abov(options) : false;
    }

    bool runFlConfig(FlOptionWords& options) override
    {
        ++flConfigRuns;
        return flConfig ? flConfig(options) : false;
    }
    bool runFl1123Config(FlOptionWords& options) override
    {
        ++fl1123ConfigRuns;
        return fl1123Config ? fl1123Config(options) : false;
    }

    bool runSnConfig(SnOptionWords& options) override
    {
        ++snConfigRuns;
        return snConfig ? snConfig(options) : false;
    }

    // Edits the words as the user would and returns whether the user confirmed.
    std::function<bool(BaseChip&, OptionWords&)> optionList;
    std::function<bool(BaseChip&)> optionBits;
    std::deque<std::optional<int>> chooserAnswers;
    int optionListRuns = 0;
    int optionBitRuns = 0;
    int chooserRuns = 0;
    std::function<bool(C51FixedOptions&)> c51Fixed;
    std::uint8_t c51FillValue = 0x00;
    int c51FixedRuns = 0;
    int c51FillRuns = 0;
    std::function<bool(ElanOptionWords&)> elan;
    std::vector<elan::Dialog> elanRuns;
    std::function<bool(AbovOptions&)> abov;
    int abovRuns = 0;
    std::function<bool(FlOptionWords&)> flConfig;
    std::function<bool(FlOptionWords&)> fl1123Config;
    int flConfigRuns = 0;
    int fl1123ConfigRuns = 0;
    std::function<bool(SnOptionWords&)> snConfig;
    int snConfigRuns = 0;
};

// The main dialog as the chip layer sees it: fields, labels and log lines are recorded,
// the state flags are plain members a test sets, message boxes are answered from a queue
// (IDOK when it is empty).
class FakeChipHost final : public IChipHost {
public:
    struct Box {
        std::string text;
        std::string caption;
        int buttons;
    };

    void setField(Field field, std::string_view text) override { fields[field] = std::string(text); }
    void setLabel(Label label, std::string_view text) override { labels[label] = std::string(text); }
    void setMergedChecksumText(std::string_view text) override { mergedChecksumText = std::string(text); }

    bool oldAlgorithm() const override { return useOldAlgorithm; }
    int checksumMode() const override { return mode; }
    bool editMode() const override { return editing; }
    bool chipReadBack() const override { return readBack; }
    bool projectLoaded() const override { return project; }
    void setReservedAreaUsed(bool used) override { reservedAreaUsed = used; }

    void addLog(std::string_view text) override { log.emplace_back(text); }
    void appendRawLogLine(std::string_view text) override { rawLog.emplace_back(text); }
    int message(std::string_view text, std::string_view caption, int buttons) override
    {
        boxes.push_back({std::string(text), std::string(caption), buttons});
        if (answers.empty())
            return IDOK;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    IAreaView& view(ChipArea area) override { return views[static_cast<std::size_t>(area)]; }
    FakeAreaView& fakeView(ChipArea area) { return views[static_cast<std::size_t>(area)]; }
    IChipDialogs& dialogs() override { return chipDialogs; }

    // A field's text; "" when it was emptied, nullopt when never written.
    std::optional<std::string> field(Field which) const
    {
        const auto it = fields.find(which);
        return it == fields.end() ? std::nullopt : std::optional(it->second);
    }

    // The five checksum fields, program, option, data, total and CRC; "-" for one never written.
    std::array<std::string, 5> checksumFields() const
    {
        std::array<std::string, 5> texts;
        std::size_t i = 0;
        for (const Field f : {Field::Rom, Field::Option, Field::Data, Field::Total, Field::Crc})
            texts[i++] = field(f).value_or("-");
        return texts;
    }

    std::map<Field, std::string> fields;
    std::map<Label, std::string> labels;
    std::optional<std::string> mergedChecksumText;
    bool useOldAlgorithm = false;
    int mode = 0;
    bool editing = false;
    bool readBack = false;
    bool project = false;
    std::optional<bool> reservedAreaUsed;
    std::vector<std::string> log;
    std::vector<std::string> rawLog;
    std::vector<Box> boxes;
    std::deque<int> answers;
    std::array<FakeAreaView, 3> views;
    FakeChipDialogs chipDialogs;
};

} // namespace tarvix::test
