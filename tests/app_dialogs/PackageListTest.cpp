// Package lists read from the type database: rows found among element children only, the
// gang list by chip name with ISP packages only, the table bounds, and the descriptions.
#include "app/PackageList.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

namespace tarvix::test {
namespace {

std::vector<std::string> names(const PackageList& list)
{
    std::vector<std::string> result;
    for (const Package& p : list)
        result.push_back(p.name);
    return result;
}

TEST(PackageList, PlainListTakesTheRowsTypeElementPastCommentsAndInstructions)
{
    TypesFixture fixture;
    const PackageList list = ReadPackageList(fixture.types, RowThreePackages, "", false);
    ASSERT_EQ(names(list), (std::vector<std::string>{"SOP8", "msop10", "DIP8"}));
    EXPECT_EQ(list[0].pinList, "1,8,4");
    EXPECT_EQ(list[0].lines, (std::vector<std::string>{"VDD=1 VSS=8", "VPP=4"}));
    EXPECT_TRUE(list[2].lines.empty());

    // The processing instruction before row 1 does not shift it.
    EXPECT_EQ(names(ReadPackageList(fixture.types, RowOnePackage, "", false)), (std::vector<std::string>{"SOT23-6"}));
}

TEST(PackageList, GangListFindsTheTypeByNameAndKeepsIspPackagesOnly)
{
    TypesFixture fixture;
    // The row index plays no part in a gang list.
    const PackageList list = ReadPackageList(fixture.types, RowThreePackages, "GANG1", true);
    ASSERT_EQ(names(list), (std::vector<std::string>{"ISP-5P", "QFN-ISP"}));
    EXPECT_EQ(list[0].pinList, "1,2,3,4,5");
}

TEST(PackageList, MissingTypesAndFootprintsGiveAnEmptyList)
{
    TypesFixture fixture;
    EXPECT_TRUE(ReadPackageList(fixture.types, RowNoPackages, "", false).empty());
    EXPECT_TRUE(ReadPackageList(fixture.types, -1, "", false).empty());
    EXPECT_TRUE(ReadPackageList(fixture.types, 99, "", false).empty());
    EXPECT_TRUE(ReadPackageList(fixture.types, 0, "NOSUCH", true).empty());

    TypesFixture broken("<MCU_TypeSetting><Chip><Footprint name=");
    EXPECT_FALSE(broken.problem.empty());
    EXPECT_TRUE(ReadPackageList(broken.types, 0, "", false).empty());
}

TEST(PackageList, TakesAtMostSixteenPackagesAndSixtyFourLinesAndSkipsNamelessOnes)
{
    std::string xml = "<MCU_TypeSetting><Chip><Footprint>9,9</Footprint>";
    for (int i = 0; i < 20; ++i) {
        xml += "<Footprint name=\"P" + std::to_string(i) + "\"";
        for (int l = 0; l < 5; ++l)
            xml += " l" + std::to_string(l) + "=\"p" + std::to_string(i) + "l" + std::to_string(l) + "\"";
        xml += ">" + std::to_string(i) + "</Footprint>";
    }
    xml += "</Chip></MCU_TypeSetting>";
    TypesFixture fixture(xml);

    const PackageList list = ReadPackageList(fixture.types, 0, "", false);
    ASSERT_EQ(list.size(), 16u);
    EXPECT_EQ(list.front().name, "P0");
    EXPECT_EQ(list.back().name, "P15");
    std::size_t lines = 0;
    for (const Package& p : list)
        lines += p.lines.size();
    EXPECT_EQ(lines, 64u);
    EXPECT_EQ(list[12].lines.size(), 4u); // the 64th line is package 12's fourth
    EXPECT_TRUE(list[13].lines.empty());
}

TEST(PackageList, DescriptionsEndEachLineAndNoteMsopPackagesInAnyCase)
{
    EXPECT_EQ(PackageDescription({"SOP8", "1,8", {"VDD=1", "VPP=4"}}), "VDD=1\r\nVPP=4\r\n");
    EXPECT_EQ(PackageDescription({"msop10", "1", {"VDD=1"}}), "VDD=1\r\n" + std::string(MsopNote));
    EXPECT_EQ(PackageDescription({"MsOp", "1", {}}), std::string(MsopNote));
    EXPECT_EQ(PackageDescription({"MSO", "1", {}}), "");
    EXPECT_EQ(PackageDescription({"SMSOP8", "1", {}}), "");
}

TEST(PackageList, StoringReplacesEveryPinListOfTheLastType)
{
    OfflineJobChoice job;
    job.packagePinLists[5] = "stale";
    StorePackageTables({{"A", "1,2", {}}, {"B", "3", {}}}, job);
    EXPECT_EQ(job.packageNames, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(job.packagePinLists[1], "3");
    EXPECT_EQ(job.packagePinLists[5], "");
}

} // namespace
} // namespace tarvix::test
