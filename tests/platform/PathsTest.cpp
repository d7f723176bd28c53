#include "platform/Paths.h"

#include "support/FakeFolder.h"

#include <gtest/gtest.h>

namespace tarvix {
namespace {

TEST(Paths, LocateMapsBackslashesAndMatchesCaseInsensitively)
{
    test::FakeFolder folder;
    const auto base = folder.path();
    folder.write("fw/Config.TXT", "drv1=1\n");
    folder.write("MCU_TYPEDATA.xml", "<MCU_TypeSetting/>");

    EXPECT_EQ(Paths::locate(base, "FW\\config.txt"), base / "fw/Config.TXT");
    EXPECT_EQ(Paths::locate(base, "\\MCU_TYPEDATA.xml"), base / "MCU_TYPEDATA.xml");
    // Missing parts stay as written, so opening the result fails normally.
    EXPECT_EQ(Paths::locate(base, "Manual\\guide.pdf"), base / "Manual/guide.pdf");
    EXPECT_EQ(Paths::locate(base, "FW\\..\\..\\etc\\passwd"), std::filesystem::path());
}

TEST(Paths, FindInFolderPrefersTheExactName)
{
    test::FakeFolder folder;
    const auto exact = folder.write("a.ini", "");
    const auto upper = folder.write("A.ini", "");

    EXPECT_EQ(Paths::findInFolder(folder.path(), "a.ini"), exact);
    EXPECT_EQ(Paths::findInFolder(folder.path(), "A.ini"), upper);
    EXPECT_EQ(Paths::findInFolder(folder.path(), "a.INI"), upper); // first in name order
    EXPECT_EQ(Paths::findInFolder(folder.path(), "b.ini"), std::nullopt);
    EXPECT_EQ(Paths::findInFolder(folder.path() / "none", "a.ini"), std::nullopt);
}

TEST(Paths, NamesNeverLeaveTheirFolder)
{
    test::FakeFolder folder;
    folder.write("secret.ini", "");
    folder.write("cfg/sub/x.ini", "");
    const auto cfg = folder.path() / "cfg";

    using namespace std::string_view_literals;
    for (const auto name : {""sv, ".."sv, "../secret.ini"sv, "..\\secret.ini"sv, "sub/x.ini"sv, "sub\\x.ini"sv,
                            "x\0.ini"sv}) {
        EXPECT_FALSE(Paths::isPlainName(name)) << name;
        EXPECT_EQ(Paths::findInFolder(cfg, name), std::nullopt) << name;
    }
    EXPECT_TRUE(Paths::isPlainName("ZK101.ini"));
}

TEST(Paths, DirectoriesCanBePinned)
{
    test::FakeFolder work;
    test::FakeFolder program;
    Paths::setCurrentDir(work.path());
    Paths::setProgramDir(program.path());
    EXPECT_EQ(Paths::currentDir(), work.path());
    EXPECT_EQ(Paths::programDir(), program.path());

    Paths::setCurrentDir(std::nullopt);
    Paths::setProgramDir(std::nullopt);
    EXPECT_EQ(Paths::currentDir(), std::filesystem::current_path());
    EXPECT_NE(Paths::programDir(), program.path());
    EXPECT_TRUE(std::filesystem::is_directory(Paths::programDir()));
}

} // namespace
} // namespace tarvix
