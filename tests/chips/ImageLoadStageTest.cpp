#include "chips/ImageLoadStage.h"

#include "chips/BaseChip.h"
#include "support/FakeChipHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvix {
namespace {

using test::FakeChipHost;

TypeRow makeRow(const std::string& width)
{
    TypeRow row;
    row.columns = {"T1", "T1", "51", "7", width, "32", "4", "16", "1", "0", "3"};
    return row;
}

// Keeps its option area in the last 8 program bytes, as some families do.
class TailOptionChip : public BaseChip {
public:
    explicit TailOptionChip(const ChipInit& init) : BaseChip(init, 0, 0) {}
    int LoadImageFile(const std::filesystem::path&) override { return 0; }
    void EditOptions() override {}
    std::span<std::uint8_t> GetOptionBuffer() override { return GetRomBuffer().last(8); }
};

std::vector<std::vector<std::uint8_t>> contents(BaseChip& chip)
{
    std::vector<std::vector<std::uint8_t>> all;
    for (const auto area : {chip.GetRomBuffer(), chip.GetOptionBuffer(), chip.GetEepromBuffer(),
                            chip.GetSwappedRomBuffer(), chip.GetSwappedOptionBuffer()})
        all.emplace_back(area.begin(), area.end());
    return all;
}

TEST(AreaSnapshot, PutsBackEveryAreaAndTheSwappedCopies)
{
    for (const char* width : {"8", "14"}) {
        SCOPED_TRACE(width);
        FakeChipHost host;
        const auto chip = BaseChip::create<TailOptionChip>(makeRow(width), host);
        ASSERT_NE(chip, nullptr);
        std::uint8_t value = 1;
        for (const auto area : {chip->GetRomBuffer(), chip->GetEepromBuffer(), chip->GetSwappedRomBuffer(),
                                chip->GetSwappedOptionBuffer()})
            std::ranges::generate(area, [&] { return value++; });
        const auto before = contents(*chip);

        const AreaSnapshot snapshot(*chip);
        for (const auto area : {chip->GetRomBuffer(), chip->GetEepromBuffer(), chip->GetSwappedRomBuffer(),
                                chip->GetSwappedOptionBuffer()})
            std::ranges::fill(area, 0xFF);
        snapshot.restore();
        EXPECT_EQ(contents(*chip), before);
    }
}

TEST(ChipDisplayRecord, ShowsNothingUntilReplayedThenAllInOrder)
{
    FakeChipHost host;
    std::vector<std::uint8_t> bytes(16, 0xAA);
    ChipDisplayRecord record;
    record.setField(IChipHost::Field::Rom, "");
    record.view(ChipArea::Program).setCapacity(32);
    record.view(ChipArea::Program).attach(bytes, false);
    record.setField(IChipHost::Field::Rom, "0x0AA0");
    record.setLabel(IChipHost::Label::Crc, "校验码");
    record.setMergedChecksumText("0x0AA0");
    record.setReservedAreaUsed(true);
    record.view(ChipArea::Data).detach();
    EXPECT_TRUE(host.fields.empty());
    EXPECT_TRUE(host.fakeView(ChipArea::Program).calls.empty());

    record.replay(host);
    EXPECT_EQ(host.field(IChipHost::Field::Rom), "0x0AA0");
    EXPECT_EQ(host.labels[IChipHost::Label::Crc], "校验码");
    EXPECT_EQ(host.mergedChecksumText, "0x0AA0");
    EXPECT_EQ(host.reservedAreaUsed, true);
    EXPECT_EQ(host.fakeView(ChipArea::Program).calls, (std::vector<std::string>{"capacity 32", "attach 16"}));
    EXPECT_EQ(host.fakeView(ChipArea::Program).data.data(), bytes.data());
    EXPECT_EQ(host.fakeView(ChipArea::Data).calls, (std::vector<std::string>{"detach"}));
}

} // namespace
} // namespace tarvix
