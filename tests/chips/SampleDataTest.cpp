#include "chips/BaseChip.h"
#include "chips/TypeDatabase.h"
#include "platform/ChipSettings.h"
#include "platform/DriverList.h"
#include "platform/Paths.h"
#include "support/FakeChipHost.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace tarvix {
namespace {

class SampleChip : public BaseChip {
public:
    explicit SampleChip(const ChipInit& init) : BaseChip(init, 0, 0) {}
    int LoadImageFile(const std::filesystem::path&) override { return 0; }
    void EditOptions() override {}
};

class SampleDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Paths::setProgramDir(std::filesystem::path(TARVIX_DATA));
        Paths::setCurrentDir(std::filesystem::path(TARVIX_DATA));
    }
    void TearDown() override
    {
        Paths::setProgramDir(std::nullopt);
        Paths::setCurrentDir(std::nullopt);
    }
    std::filesystem::path database() const { return Paths::locate(Paths::currentDir(), "\\MCU_TYPEDATA.xml"); }
};

TEST_F(SampleDataTest, EveryTypeLoadsAndBuildsAChip)
{
    TypeDatabase table;
    ASSERT_EQ(table.load(database(), false), "");
    ASSERT_EQ(table.count(), 90);

    std::vector<std::string> earlier;
    for (int i = 0; i < table.count(); ++i) {
        const TypeRow& row = *table.rowAt(i);
        const auto& model = row.text(TypeColumn::Model);
        SCOPED_TRACE(model);
        EXPECT_EQ(row.text(TypeColumn::ChipName), model);
        EXPECT_LE(model.size(), 34u);
        for (const auto& before : earlier)
            EXPECT_FALSE(before.starts_with(model)) << "prefix of " << before;
        earlier.push_back(model);
        for (const auto column : {TypeColumn::Class, TypeColumn::SubClass, TypeColumn::ThirdClass})
            EXPECT_TRUE(row.number(column) >= 0 && row.number(column) <= 255);

        test::FakeChipHost host;
        EXPECT_NE(BaseChip::create<SampleChip>(row, host), nullptr);
        EXPECT_TRUE(host.log.empty());

        const auto record = table.record(static_cast<std::size_t>(i));
        int footprints = 0;
        for (const auto footprint : record.children("Footprint")) {
            ++footprints;
            const std::string name = footprint.first_attribute().value();
            EXPECT_FALSE(name.empty());
            EXPECT_LE(name.size(), 16u);
            std::istringstream pins(footprint.child_value());
            int count = 0;
            for (std::string pin; std::getline(pins, pin, ',');)
                ++count;
            EXPECT_GE(count, 1);
            EXPECT_LE(count, 16);
        }
        EXPECT_EQ(row.number(TypeColumn::PackagingNum), footprints);
        EXPECT_LE(footprints, 16);
    }
}

TEST_F(SampleDataTest, GangTypesHaveAnIspPackageAndSettingsFiles)
{
    TypeDatabase table;
    ASSERT_EQ(table.load(database(), true), "");
    ASSERT_GE(table.count(), 3);
    bool msop = false;
    for (int i = 0; i < table.count(); ++i) {
        const auto& name = table.rowAt(i)->text(TypeColumn::ChipName);
        bool isp = false;
        for (const auto footprint : table.recordByChipName(name).children("Footprint"))
            isp = isp || std::string(footprint.first_attribute().value()).find("ISP") != std::string::npos;
        EXPECT_TRUE(isp) << name;
    }
    ASSERT_EQ(table.load(database(), false), "");
    for (int i = 0; i < table.count(); ++i) {
        for (const auto footprint : table.record(static_cast<std::size_t>(i)).children("Footprint"))
            msop = msop || std::string(footprint.first_attribute().value()).starts_with("MSOP");
    }
    EXPECT_TRUE(msop);
    EXPECT_EQ(readChipSettings("ZK801").isInfo, 1);
}

TEST_F(SampleDataTest, DriverListNamesCodes)
{
    const auto list = readDriverList();
    ASSERT_TRUE(list.has_value());
    EXPECT_NE((*list)[0], 0);
}

} // namespace
} // namespace tarvix
