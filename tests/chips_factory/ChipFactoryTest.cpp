#include "chips/ChipFactory.h"

#include "chips/families/eeprom24/24C02Chip.h"
#include "support/FakeChipHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarvix {
namespace {

using test::FakeChipHost;
using Field = IChipHost::Field;
using Label = IChipHost::Label;

TypeRow makeRow(const std::string& model, const std::string& family, const std::string& type,
                const std::string& third = "0", const std::string& width = "8", const std::string& rom = "256")
{
    TypeRow row;
    row.columns = {model, model, family, type, width, rom, "4", "16", "1", "0", third};
    return row;
}

// Stands in for a family class; tells whether the pages still showed its buffers when it went.
class ProbeChip final : public BaseChip {
public:
    explicit ProbeChip(const ChipInit& init) : BaseChip(init, 0, 0), host_(static_cast<FakeChipHost&>(init.host())) {}
    ~ProbeChip() override
    {
        for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
            if (!host_.fakeView(area).data.empty())
                ++deletedWhileShown;
    }
    int LoadImageFile(const std::filesystem::path&) override { return 0; }
    void EditOptions() override {}

    static inline int deletedWhileShown = 0;

private:
    FakeChipHost& host_;
};

class ChipFactoryTest : public ::testing::Test {
protected:
    ChipFactoryTest()
    {
        registry.add<ProbeChip>(ChipClassId::Chip_ZK101);
        RegisterEeprom24Chips(registry);
        table.setRows({
            makeRow("ZK101A", "51", "1"),         // 0: a registered class
            makeRow("C51X", "20", "1"),           // 1: a class that is not linked in
            makeRow("Nothing", "77", "1"),        // 2: codes no class serves
            makeRow("SN10", "10", "10"),          // 3: a type of a known family that builds nothing
            makeRow("Wide", "51", "1", "0", "0"), // 4: a row the chip core refuses
            makeRow("24Cxx", "100", "1"),         // 5: the chooser type
            makeRow("24C02A", "100", "2"),        // 6: a fixed 24Cxx type
        });
        ProbeChip::deletedWhileShown = 0;
    }

    // Dirty job settings, so that the reset is visible.
    void dirtyJob()
    {
        writer.writerFlags = 0x12FE;
        writer.packageName = "DIP8";
        rolling.addressCount = 2;
        rolling.startAddress = 0x100;
        rolling.startUnits = {1, 2, 3, 4};
        rolling.endUnits = {5, 6, 7, 8};
        rolling.increment = -3;
        host.labels[Label::Total] = "保密区";
        host.fields[Field::Rom] = "0x1234";
    }

    void expectResetDone()
    {
        EXPECT_EQ(writer.writerFlags, 0x700);
        EXPECT_EQ(writer.packageName, "DIP8"); // the rest of the offline settings carries over
        EXPECT_EQ(rolling.addressCount, 0);
        EXPECT_EQ(rolling.startAddress, 0u);
        EXPECT_EQ(rolling.startUnits, (std::array<std::uint32_t, 4>{}));
        EXPECT_EQ(rolling.endUnits, (std::array<std::uint32_t, 4>{}));
        EXPECT_EQ(rolling.increment, 0);
        EXPECT_EQ(host.labels[Label::Total], "校验和");
        EXPECT_EQ(host.labels[Label::Crc], "校验码");
        EXPECT_EQ(host.labels[Label::OptionArea], "选项区");
        for (const auto field : {Field::Rom, Field::Option, Field::Total, Field::Crc, Field::Data})
            EXPECT_EQ(host.field(field), "");
    }

    FakeChipHost host;
    ChipRegistry registry;
    TypeDatabase table;
    WriterSettings writer;
    RollingCodeConfig rolling;
    ChipFactory factory{registry, host, writer, rolling};
};

TEST_F(ChipFactoryTest, BuildsTheRegisteredClassAfterTheReset)
{
    dirtyJob();
    const auto chip = factory.CreateChip(table, 0);
    ASSERT_NE(chip, nullptr);
    EXPECT_NE(dynamic_cast<ProbeChip*>(chip.get()), nullptr);
    EXPECT_EQ(factory.CurrentChip(), chip);
    EXPECT_EQ(chip->GetModelName(), "ZK101A");
    expectResetDone();
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(host.chipDialogs.chooserRuns, 0);
}

TEST_F(ChipFactoryTest, CodesWithoutABuildableClassLeaveNoChip)
{
    const struct {
        int row;
        bool logged;
    } cases[] = {
        {1, true},   // class not linked in
        {2, true},   // unknown family
        {3, true},   // family 10, type 10
        {4, true},   // refused by the chip core
        {-1, false}, // nothing selected
        {7, false},  // past the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_NE(factory.CreateChip(table, 0), nullptr);
        host.log.clear();
        dirtyJob();
        EXPECT_EQ(factory.CreateChip(table, c.row), nullptr);
        EXPECT_EQ(factory.CurrentChip(), nullptr);
        expectResetDone();
        EXPECT_EQ(host.log.size(), c.logged ? 1u : 0u);
        EXPECT_TRUE(host.boxes.empty());
    }
    factory.CreateChip(table, 2);
    EXPECT_EQ(host.log.back(), "型号 Nothing 的芯片类别（77/1/0）不受支持，未建立芯片");
}

TEST_F(ChipFactoryTest, AWorkerKeepsItsChipAcrossAModelChange)
{
    std::shared_ptr<BaseChip> worker = factory.CreateChip(table, 0);
    worker->AttachHexViews(0);
    std::weak_ptr<BaseChip> first = worker;
    const auto second = factory.CreateChip(table, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, worker); // a fresh object for the same model
    EXPECT_FALSE(first.expired());
    worker->GetRomBuffer()[0] = 0x5A; // still usable
    worker.reset();
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(ProbeChip::deletedWhileShown, 0);
}

TEST_F(ChipFactoryTest, TheOldChipIsDeletedOnlyAfterThePagesLetGo)
{
    factory.CreateChip(table, 0)->AttachHexViews(0);
    ASSERT_FALSE(host.fakeView(ChipArea::Program).data.empty());
    factory.CreateChip(table, 2);
    EXPECT_EQ(ProbeChip::deletedWhileShown, 0);
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
        EXPECT_EQ(host.fakeView(area).calls.back(), "detach");
}

TEST_F(ChipFactoryTest, TheChooserRewritesTheRowBeforeTheChipIsBuilt)
{
    host.chipDialogs.chooserAnswers = {4};
    const auto chip = factory.CreateChip(table, 5);
    ASSERT_NE(chip, nullptr);
    EXPECT_NE(dynamic_cast<_24C02Chip*>(chip.get()), nullptr);
    EXPECT_EQ(host.chipDialogs.chooserRuns, 1);
    EXPECT_EQ(table.rowAt(5)->text(TypeColumn::Model), "24C16");
    EXPECT_EQ(table.rowAt(5)->text(TypeColumn::RomSize), "2048");
    EXPECT_EQ(chip->GetModelName(), "24C16");
    EXPECT_EQ(chip->GetRomByteSize(), 2048);

    // Every entry i gives 128 << i bytes.
    for (int i = 0; i < 9; ++i) {
        host.chipDialogs.chooserAnswers = {i};
        const auto sized = factory.CreateChip(table, 5);
        ASSERT_NE(sized, nullptr);
        EXPECT_EQ(sized->GetModelName(), Eeprom24CxxModels[static_cast<std::size_t>(i)]);
        EXPECT_EQ(sized->GetRomByteSize(), 128 << i);
    }
}

TEST_F(ChipFactoryTest, ACancelledChooserBuildsFromTheUnchangedRow)
{
    for (const std::optional<int> answer : {std::optional<int>{}, std::optional<int>{9}, std::optional<int>{-1}}) {
        host.chipDialogs.chooserAnswers = {answer};
        const auto chip = factory.CreateChip(table, 5);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(table.rowAt(5)->text(TypeColumn::Model), "24Cxx");
        EXPECT_EQ(table.rowAt(5)->text(TypeColumn::RomSize), "256");
        EXPECT_EQ(chip->GetRomByteSize(), 256);
    }
}

TEST_F(ChipFactoryTest, OnlyTheChooserTypeRunsTheChooser)
{
    host.chipDialogs.chooserAnswers = {7};
    const auto chip = factory.CreateChip(table, 6);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(host.chipDialogs.chooserRuns, 0);
    EXPECT_EQ(chip->GetModelName(), "24C02A");
    EXPECT_EQ(chip->GetRomByteSize(), 256);
}

} // namespace
} // namespace tarvix
