#include "platform/DriverList.h"

#include "platform/Paths.h"
#include "support/FakeFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvix {
namespace {

// The codes up to the terminating 0.
std::vector<int> codes(const DriverChipList& list)
{
    std::vector<int> result;
    for (const int code : list) {
        if (code == 0)
            break;
        result.push_back(code);
    }
    return result;
}

TEST(DriverList, ParseRules)
{
    const struct {
        const char* text;
        std::vector<int> codes;
    } cases[] = {
        {"drv1=1001,1203", {1001, 1203}},
        {"drv1=1001,1203\n", {1001, 1203}},
        {"drv1 = 1001 , 1203 \r\n", {1001, 1203}},
        {"x=1\ndrv1=5101,1901\n", {5101, 1901}},
        {"drv1=5101\nother=1\n", {}},              // only the last line counts
        {"drv1=5101\n\n", {}},                     // an empty last line too
        {"drv1=1001,abc,1203", {1001}},            // not a number: 0 ends the list
        {"drv1=,,1001,,1203", {1001, 1203}},       // empty tokens skipped
        {"mydrv1x=2001=2002", {2001, 2002}},       // "drv1" anywhere, '=' splits too
        {"DRV1=1001", {}},                         // case-sensitive
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(parseDriverList(c.text)), c.codes) << c.text;
}

TEST(DriverList, KeepsAtMost255Codes)
{
    std::string line = "drv1=";
    for (int i = 1; i <= 300; ++i)
        line += std::to_string(i) + ",";
    const auto list = parseDriverList(line);
    EXPECT_EQ(codes(list).size(), 255u);
    EXPECT_EQ(list[254], 255);
    EXPECT_EQ(list[255], 0);
}

TEST(DriverList, ReadsFwConfigBelowTheWorkingDirectory)
{
    test::FakeFolder work;
    Paths::setCurrentDir(work.path());
    EXPECT_EQ(readDriverList(), std::nullopt);

    work.write("fw/CONFIG.TXT", "drv1=1001,5101\n");
    const auto list = readDriverList();
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(codes(*list), (std::vector<int>{1001, 5101}));
    Paths::setCurrentDir(std::nullopt);
}

} // namespace
} // namespace tarvix
