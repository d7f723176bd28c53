#include "link/AreaJobs.h"

#include "chips/BaseChip.h"
#include "link/AreaDownload.h"
#include "link/ChipParamBlock.h"
#include "link/ChipReadOut.h"
#include "link/JobTexts.h"
#include "link/ProgResult.h"
#include "link/Upload.h"

#include <algorithm>
#include <functional>

namespace tarvix {

namespace {

std::size_t Index(JobArea area)
{
    return static_cast<std::size_t>(area);
}

// Runs the steps in order until one fails with a result that has a text; a step that does
// not apply to the chip is left out by the caller.
struct JobStep {
    JobArea area;
    std::function<int()> run;
};

JobOutcome RunSteps(const std::vector<JobStep>& steps, const std::array<std::string_view, 3>* checksumTexts,
                    const std::array<std::string_view, 3>& commTexts, JobOutcome outcome)
{
    for (const JobStep& step : steps) {
        const int result = step.run();
        if (result == PROG_COMM_ERROR || (checksumTexts && result == PROG_FAIL)) {
            const auto& texts = result == PROG_COMM_ERROR ? commTexts : *checksumTexts;
            outcome.result = result;
            outcome.log.emplace_back(texts[Index(step.area)]);
            return outcome;
        }
    }
    outcome.result = PROG_OK;
    return outcome;
}

} // namespace

JobOutcome DownloadJob(CProgrammerLink& link, BaseChip& chip, const JobSnapshot& job, bool sendChipParams,
                       IProgressSink& progress)
{
    JobOutcome outcome;
    if (ParsePinList(job.writer.pinList).dropped != 0)
        outcome.log.emplace_back(kPinsDroppedText);
    if (sendChipParams) {
        const int result = SetChipParams(link, chip, job);
        if (result != PROG_OK) {
            outcome.result = result;
            outcome.message = kChipParamsFailedText;
            return outcome;
        }
    }
    std::vector<JobStep> steps{
        {JobArea::Program, [&] { return DownloadProgram(link, chip, job.writer.pinList, progress); }}};
    if (chip.GetOptionByteSize() != 0)
        steps.push_back({JobArea::Option, [&] { return DownloadOption(link, chip); }});
    if (chip.GetEepromSize() != 0)
        steps.push_back({JobArea::Data, [&] { return DownloadData(link, chip); }});
    return RunSteps(steps, &kDownloadChecksumTexts, kDownloadCommTexts, std::move(outcome));
}

AreaImages AreaImagesFor(const BaseChip& chip)
{
    const auto bytes = [](int size) { return std::vector<std::uint8_t>(static_cast<std::size_t>(std::max(size, 0))); };
    return {bytes(chip.GetRomByteSize()), bytes(chip.GetOptionByteSize()), bytes(chip.GetEepromSize())};
}

void CopyAreasInto(const AreaImages& images, BaseChip& chip)
{
    const auto copy = [](const std::vector<std::uint8_t>& from, std::span<std::uint8_t> to) {
        std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
    };
    copy(images.program, chip.GetRomBuffer());
    copy(images.option, chip.GetOptionBuffer());
    copy(images.data, chip.GetEepromBuffer());
}

JobOutcome UploadJob(CProgrammerLink& link, AreaImages& images, IProgressSink& progress)
{
    std::vector<JobStep> steps{{JobArea::Program, [&] { return UploadProgram(link, images.program, progress); }}};
    if (!images.option.empty())
        steps.push_back({JobArea::Option, [&] { return UploadOption(link, images.option, progress); }});
    if (!images.data.empty())
        steps.push_back({JobArea::Data, [&] { return UploadData(link, images.data); }});
    JobOutcome outcome = RunSteps(steps, nullptr, kUploadCommTexts, {});
    if (outcome.result == PROG_OK)
        outcome.log.emplace_back(kUploadDoneText);
    return outcome;
}

JobOutcome ReadChipJob(CProgrammerLink& link, std::uint8_t family, std::uint8_t type, AreaImages& images,
                       IProgressSink& progress)
{
    std::vector<JobStep> steps{
        {JobArea::Program, [&] { return ReadChipProgram(link, family, type, images.program, progress); }}};
    if (!images.option.empty())
        steps.push_back({JobArea::Option, [&] { return ReadChipOption(link, images.option); }});
    if (!images.data.empty())
        steps.push_back({JobArea::Data, [&] { return ReadChipData(link, images.data); }});
    JobOutcome outcome = RunSteps(steps, nullptr, kReadChipCommTexts, {});
    if (outcome.result == PROG_OK)
        outcome.log.emplace_back(kReadChipDoneText);
    return outcome;
}

} // namespace tarvix
