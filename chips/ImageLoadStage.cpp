#include "chips/ImageLoadStage.h"

#include "chips/BaseChip.h"

#include <algorithm>
#include <string>

namespace tarvix {

bool CountsAsLoaded(int loadResult)
{
    return loadResult == 1 || loadResult == -2;
}

AreaSnapshot::AreaSnapshot(BaseChip& chip)
{
    // Program before option: an option area inside the program is then written back last, with
    // the same bytes.
    const std::function<std::span<std::uint8_t>()> areas[] = {
        [&chip] { return chip.GetRomBuffer(); },
        [&chip] { return chip.GetOptionBuffer(); },
        [&chip] { return chip.GetEepromBuffer(); },
        [&chip] { return chip.GetSwappedRomBuffer(); },
        [&chip] { return chip.GetSwappedOptionBuffer(); },
    };
    for (const auto& area : areas) {
        const auto bytes = area();
        parts_.push_back({area, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    }
}

void AreaSnapshot::restore() const
{
    for (const Part& part : parts_) {
        const auto target = part.area();
        std::copy_n(part.bytes.begin(), std::min(part.bytes.size(), target.size()), target.begin());
    }
}

ChipDisplayRecord::ChipDisplayRecord()
    : pages_{PageRecord(*this, ChipArea::Program), PageRecord(*this, ChipArea::Option),
             PageRecord(*this, ChipArea::Data)}
{
}

void ChipDisplayRecord::setField(IChipHost::Field field, std::string_view text)
{
    steps_.push_back([field, text = std::string(text)](IChipHost& host) { host.setField(field, text); });
}

void ChipDisplayRecord::setLabel(IChipHost::Label label, std::string_view text)
{
    steps_.push_back([label, text = std::string(text)](IChipHost& host) { host.setLabel(label, text); });
}

void ChipDisplayRecord::setMergedChecksumText(std::string_view text)
{
    steps_.push_back([text = std::string(text)](IChipHost& host) { host.setMergedChecksumText(text); });
}

void ChipDisplayRecord::setReservedAreaUsed(bool used)
{
    steps_.push_back([used](IChipHost& host) { host.setReservedAreaUsed(used); });
}

IAreaView& ChipDisplayRecord::view(ChipArea area)
{
    return pages_[static_cast<std::size_t>(area)];
}

void ChipDisplayRecord::replay(IChipHost& host) const
{
    for (const auto& step : steps_)
        step(host);
}

void ChipDisplayRecord::PageRecord::add(std::function<void(IAreaView&)> step)
{
    owner_.steps_.push_back([area = area_, step = std::move(step)](IChipHost& host) { step(host.view(area)); });
}

void ChipDisplayRecord::PageRecord::setCapacity(int bytesPerLine)
{
    add([bytesPerLine](IAreaView& view) { view.setCapacity(bytesPerLine); });
}

void ChipDisplayRecord::PageRecord::setGroupSize(int groupSize)
{
    add([groupSize](IAreaView& view) { view.setGroupSize(groupSize); });
}

void ChipDisplayRecord::PageRecord::setWordWidth(int bits)
{
    add([bits](IAreaView& view) { view.setWordWidth(bits); });
}

void ChipDisplayRecord::PageRecord::attach(std::span<std::uint8_t> data, bool writable)
{
    add([data, writable](IAreaView& view) { view.attach(data, writable); });
}

void ChipDisplayRecord::PageRecord::detach()
{
    add([](IAreaView& view) { view.detach(); });
}

void ChipDisplayRecord::PageRecord::refresh()
{
    add([](IAreaView& view) { view.refresh(); });
}

} // namespace tarvix
