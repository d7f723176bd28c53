#include "platform/Profile.h"

#include "support/FakeFolder.h"

#include <gtest/gtest.h>

namespace tarvix {
namespace {

TEST(Profile, LookupRules)
{
    const struct {
        const char* text;
        int value; // -1: not found, the default came back
    } cases[] = {
        {"[DEFAULT]\nIsInfo=1\n", 1},
        {"[default]\nisinfo=1\n", 1},                         // names without case
        {"  [ DEFAULT ]  \n   IsInfo  =  7  \n", 7},          // white space around names and values
        {"[DEFAULT]\r\nIsInfo=4\r\n", 4},                     // CR LF lines
        {"[DEFAULT]\nIsInfo=2\nIsInfo=3\n", 2},               // first key wins
        {"[DEFAULT]\nA=1\n[DEFAULT]\nIsInfo=5\n", -1},        // first section wins
        {"[Other]\nIsInfo=1\n[DEFAULT]\nIsGang4=1\n", -1},    // key of another section
        {"IsInfo=1\n[DEFAULT]\n", -1},                        // key before any section
        {"[DEFAULT]\n;IsInfo=1\n", -1},                       // comment
        {"[DEFAULT]\nIsInfo=1abc\n", 1},
        {"[DEFAULT]\nIsInfo=\n", 0},                          // present but empty
        {"[DEFAULT]\nIsInfo=yes\n", 0},
        {"[DEFAULT]\nIsInfo=-3\n", -3},
        {"[DEFAULT]\nIsInformation=1\nIsInfo\n", -1},         // other key, line without '='
        {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Profile::getIntFromText(c.text, "DEFAULT", "IsInfo", -1), c.value) << c.text;
}

TEST(Profile, ReadsFilesInTheirEncodings)
{
    test::FakeFolder folder;
    const auto plain = folder.write("plain.ini", "[DEFAULT]\nIsGang4=1\n");
    const auto utf8Bom = folder.write("bom.ini", "\xEF\xBB\xBF[DEFAULT]\nIsGang4=2\n");
    const std::string wide = "[DEFAULT]\r\nIsGang4=3\r\n";
    std::string utf16 = "\xFF\xFE";
    for (const char c : wide)
        utf16 += std::string{c, '\0'};
    const auto utf16Bom = folder.write("wide.ini", utf16);

    EXPECT_EQ(Profile::getInt(plain, "DEFAULT", "IsGang4", 0), 1);
    EXPECT_EQ(Profile::getInt(utf8Bom, "DEFAULT", "IsGang4", 0), 2);
    EXPECT_EQ(Profile::getInt(utf16Bom, "DEFAULT", "IsGang4", 0), 3);
    EXPECT_EQ(Profile::getInt(folder.path() / "missing.ini", "DEFAULT", "IsGang4", 9), 9);
}

} // namespace
} // namespace tarvix
