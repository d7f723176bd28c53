#pragma once
// What opening an image keeps back so that a refused file changes nothing: a copy of the chip's
// areas to put back, and a record of what the load showed, passed on only when the file counts
// as loaded. No family does anything for it: the load runs on the chip as it always does.
#include "chips/IAreaView.h"
#include "chips/IChipHost.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace tarvix {

class BaseChip;

// Results of BaseChip::LoadImageFile that count as loaded.
bool CountsAsLoaded(int loadResult);

// The bytes of every area of a chip (program, option, data and the byte-swapped copies), taken
// through the chip's own getters, so an option area that a family keeps elsewhere is copied too.
class AreaSnapshot {
public:
    explicit AreaSnapshot(BaseChip& chip);
    // Writes the copied bytes back into the chip's areas.
    void restore() const;

private:
    struct Part {
        std::function<std::span<std::uint8_t>()> area;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Part> parts_;
};

// What a chip shows (checksum fields and labels, the merged checksum text, the reserved-area
// mark, the pages' layouts and attachments), kept in order until it is shown on a host.
class ChipDisplayRecord {
public:
    ChipDisplayRecord();
    ChipDisplayRecord(const ChipDisplayRecord&) = delete;
    ChipDisplayRecord& operator=(const ChipDisplayRecord&) = delete;

    void setField(IChipHost::Field field, std::string_view text);
    void setLabel(IChipHost::Label label, std::string_view text);
    void setMergedChecksumText(std::string_view text);
    void setReservedAreaUsed(bool used);
    IAreaView& view(ChipArea area);

    // Shows everything recorded on host, in the order it was recorded.
    void replay(IChipHost& host) const;

private:
    class PageRecord final : public IAreaView {
    public:
        PageRecord(ChipDisplayRecord& owner, ChipArea area) : owner_(owner), area_(area) {}
        void setCapacity(int bytesPerLine) override;
        void setGroupSize(int groupSize) override;
        void setWordWidth(int bits) override;
        void attach(std::span<std::uint8_t> data, bool writable) override;
        void detach() override;
        void refresh() override;

    private:
        void add(std::function<void(IAreaView&)> step);
        ChipDisplayRecord& owner_;
        ChipArea area_;
    };

    std::vector<std::function<void(IChipHost&)>> steps_;
    std::array<PageRecord, 3> pages_;
};

} // namespace tarvix
