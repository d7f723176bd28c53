#include "platform/ChipSettings.h"

#include "platform/Paths.h"
#include "support/FakeFolder.h"

#include <gtest/gtest.h>

namespace tarvix {
namespace {

class ChipSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Paths::setProgramDir(program.path()); }
    void TearDown() override { Paths::setProgramDir(std::nullopt); }
    test::FakeFolder program;
};

TEST_F(ChipSettingsTest, ReadsTheDefaultSectionOfTheChipsFile)
{
    program.write("cfg/ZK101.ini", "[DEFAULT]\nIsInfo=1\nIsGang4=1\n");
    program.write("cfg/zk102.ini", "[default]\nisgang4=2\n");
    program.write("cfg/ZK103.ini", "[OTHER]\nIsInfo=1\n");

    const auto zk101 = readChipSettings("ZK101");
    EXPECT_EQ(zk101.isInfo, 1);
    EXPECT_EQ(zk101.isGang4, 1);
    EXPECT_EQ(readChipSettings("ZK102").isGang4, 2); // file name in another case
    EXPECT_EQ(readChipSettings("ZK103").isInfo, 0);
    EXPECT_EQ(readChipSettings("ZK199").isInfo, 0);
}

TEST_F(ChipSettingsTest, NamesThatWouldLeaveCfgReadAsMissing)
{
    program.write("evil.ini", "[DEFAULT]\nIsGang4=1\n");
    program.write("cfg/sub/x.ini", "[DEFAULT]\nIsGang4=1\n");
    for (const char* name : {"../evil", "..\\evil", "sub/x", "sub\\x", ""})
        EXPECT_EQ(readChipSettings(name).isGang4, 0) << name;
}

} // namespace
} // namespace tarvix
