#include "chips/TypeDatabase.h"

#include "platform/Paths.h"
#include "support/FakeFolder.h"
#include "support/ReadWatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tarvix {
namespace {

std::string typeXml(const std::string& model, const std::string& romSize = "1024", const std::string& extra = "")
{
    return "<Chip><MCU_ChipName>" + model + "</MCU_ChipName><MCU_Model>" + model
        + "</MCU_Model><MCU_Class>51</MCU_Class><MCU_SubClass>2</MCU_SubClass><MCU_InsWidth>8</MCU_InsWidth>"
          "<ROM_Size>"
        + romSize
        + "</ROM_Size><Option_Size>32</Option_Size><EEPROM_Size>0</EEPROM_Size><Writer_Boarde>1</Writer_Boarde>"
          "<Packaging_Num>0</Packaging_Num><MCU_ThirdClass>0</MCU_ThirdClass>"
        + extra + "</Chip>";
}

std::string database(const std::string& types)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MCU_TypeSetting>" + types + "</MCU_TypeSetting>\n";
}

class TypeDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { Paths::setProgramDir(program.path()); }
    void TearDown() override { Paths::setProgramDir(std::nullopt); }

    std::string load(const std::string& xml, bool gangOnly = false)
    {
        return table.load(work.write("MCU_TYPEDATA.xml", xml), gangOnly);
    }

    std::vector<std::string> models() const
    {
        std::vector<std::string> result;
        for (const auto& row : table.rows())
            result.push_back(row.text(TypeColumn::Model));
        return result;
    }

    test::FakeFolder work;
    test::FakeFolder program;
    TypeDatabase table;
};

TEST_F(TypeDatabaseTest, NormalLoadKeepsEveryTypeInFileOrder)
{
    EXPECT_EQ(load(database(typeXml("ZK101", "8192") + typeXml("ZK102") + typeXml("ZK103"))), "");
    EXPECT_EQ(models(), (std::vector<std::string>{"ZK101", "ZK102", "ZK103"}));
    const TypeRow& first = *table.rowAt(0);
    EXPECT_EQ(first.text(TypeColumn::ChipName), "ZK101");
    EXPECT_EQ(first.number(TypeColumn::Class), 51);
    EXPECT_EQ(first.number(TypeColumn::SubClass), 2);
    EXPECT_EQ(first.number(TypeColumn::RomSize), 8192);
    EXPECT_EQ(first.number(TypeColumn::OptionSize), 32);
    EXPECT_EQ(first.text(TypeColumn::WriterBoarde), "1");
    EXPECT_EQ(table.rowAt(3), nullptr);
    EXPECT_EQ(table.rowAt(-1), nullptr);
}

TEST_F(TypeDatabaseTest, GangOnlyLoadKeepsTypesWhoseSettingsSetIsGang4)
{
    program.write("cfg/ZK102.ini", "[DEFAULT]\nIsGang4=1\n");
    program.write("cfg/ZK103.ini", "[DEFAULT]\nIsInfo=1\n");
    program.write("evil.ini", "[DEFAULT]\nIsGang4=1\n");
    const auto xml = database(typeXml("ZK101") + typeXml("ZK102") + typeXml("ZK103") + typeXml("../evil"));

    EXPECT_EQ(load(xml, true), "");
    EXPECT_EQ(models(), (std::vector<std::string>{"ZK102"}));
    EXPECT_EQ(load(xml, false), "");
    EXPECT_EQ(table.count(), 4);
}

TEST_F(TypeDatabaseTest, MissingFileGivesAnEmptyTableWithoutAMessage)
{
    ASSERT_EQ(load(database(typeXml("ZK101"))), "");
    EXPECT_EQ(table.load(work.path() / "nothing.xml", false), "");
    EXPECT_EQ(table.count(), 0);
    EXPECT_FALSE(table.record(0));
}

TEST_F(TypeDatabaseTest, MalformedFileGivesAnEmptyTableAndALogLine)
{
    ASSERT_EQ(load(database(typeXml("ZK101"))), "");
    // The first type is complete before the error; nothing of it may survive.
    const auto line = load("<MCU_TypeSetting>" + typeXml("ZK101") + "<Chip><MCU_Model>ZK102</Chip>");
    EXPECT_NE(line.find("MCU_TYPEDATA.xml"), std::string::npos) << line;
    EXPECT_EQ(table.count(), 0);
    EXPECT_FALSE(table.record(0));

    EXPECT_NE(load("<?xml version=\"1.0\"?><Other/>"), "");
    EXPECT_EQ(table.count(), 0);
}

// A file above the limit is a database no installation has: it is refused as a malformed one
// is, with a line of its own, and read no further than the limit, whether it is that large when
// opened or grows while it is read.
TEST_F(TypeDatabaseTest, AFileAboveItsLimitIsRefusedWithALogLineAndReadNoFurther)
{
    const std::string tooLarge = "型号数据库 MCU_TYPEDATA.xml 大于 16 MiB，型号列表为空";
    const auto xml = database(typeXml("ZK101"));
    std::string padded = xml;
    padded.resize(TypeDatabase::MaxFileBytes, ' ');
    EXPECT_EQ(load(padded), "");
    EXPECT_EQ(models(), std::vector<std::string>{"ZK101"});
    EXPECT_EQ(load(padded + ' '), tooLarge);
    EXPECT_EQ(table.count(), 0);
    EXPECT_FALSE(table.record(0));

    for (const auto growth : {test::ReadWatch::Growth::None, test::ReadWatch::Growth::WhenOpened}) {
        const bool growing = growth == test::ReadWatch::Growth::WhenOpened;
        SCOPED_TRACE(growing ? "grows to 8 GiB when opened" : "8 GiB");
        ASSERT_EQ(load(xml), "");
        const auto path = work.write("MCU_TYPEDATA.xml", xml);
        if (!growing) std::filesystem::resize_file(path, test::EightGiB);
        const test::ReadWatch watch(growth);
        std::string line;
        const auto memory = test::residentGrowth([&] { line = table.load(path, false); });
        EXPECT_EQ(line, tooLarge);
        EXPECT_EQ(table.count(), 0);
        EXPECT_FALSE(table.record(0));
        EXPECT_EQ(watch.bytesRead(), growing ? TypeDatabase::MaxFileBytes + 1 : 0u);
        if (!growing) EXPECT_LT(memory, test::kBoundedReadMemory) << "nothing is allocated for it";
    }
}

TEST_F(TypeDatabaseTest, MissingColumnsReadAsEmptyAndTextIsTrimmed)
{
    EXPECT_EQ(load(database("<Chip><MCU_Model> ZK9 </MCU_Model><ROM_Size>lots</ROM_Size></Chip>")), "");
    ASSERT_EQ(table.count(), 1);
    const TypeRow& row = *table.rowAt(0);
    EXPECT_EQ(row.text(TypeColumn::Model), "ZK9");
    EXPECT_EQ(row.text(TypeColumn::ChipName), "");
    EXPECT_EQ(row.number(TypeColumn::Class), 0);
    EXPECT_EQ(row.number(TypeColumn::RomSize), 0);
}

TEST_F(TypeDatabaseTest, TextOfNestedElementsIsGatheredInOrderAtAnyDepth)
{
    // Far deeper than a walk that recurses per element could go.
    constexpr int depth = 200000;
    std::string nested;
    for (int i = 0; i < depth; ++i)
        nested += "<n>";
    nested += " deep ";
    for (int i = 0; i < depth; ++i)
        nested += "</n>";
    const auto xml = database("<Chip><MCU_ChipName>" + nested + "</MCU_ChipName><MCU_Model>A<b>B<c>C</c><![CDATA[D]]>"
                              "</b><e/>E</MCU_Model></Chip>");
    EXPECT_EQ(table.loadText(xml, "MCU_TYPEDATA.xml", false), "");
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table.rowAt(0)->text(TypeColumn::ChipName), "deep");
    EXPECT_EQ(table.rowAt(0)->text(TypeColumn::Model), "ABCDE");
    // The same document from a file reads the same.
    EXPECT_EQ(load(xml), "");
    EXPECT_EQ(table.rowAt(0)->text(TypeColumn::ChipName), "deep");
}

TEST_F(TypeDatabaseTest, CommentsAndStrayTextAreNotTypesForRowsOrRecords)
{
    const auto footprint = std::string("<Footprint name=\"DIP8\" line1=\"VDD=1\">1,8</Footprint>");
    EXPECT_EQ(load(database("<!-- first -->" + typeXml("ZK101") + "stray<!-- second --><?pi x?>"
                            + typeXml("ZK102", "1024", footprint) + "<![CDATA[x]]>" + typeXml("ZK103"))),
              "");
    EXPECT_EQ(models(), (std::vector<std::string>{"ZK101", "ZK102", "ZK103"}));
    for (int i = 0; i < table.count(); ++i)
        EXPECT_EQ(elementText(table.record(static_cast<std::size_t>(i)).child("MCU_Model")),
                  table.rowAt(i)->text(TypeColumn::Model));
    EXPECT_FALSE(table.record(3));

    const auto record = table.record(1);
    EXPECT_STREQ(record.child("Footprint").first_attribute().value(), "DIP8");
    EXPECT_EQ(table.recordByChipName("ZK102"), record);
    EXPECT_FALSE(table.recordByChipName("ZK1"));
}

TEST_F(TypeDatabaseTest, StopsAt1024TypesWithALogLine)
{
    std::string types;
    for (int i = 0; i < 1030; ++i)
        types += typeXml("T" + std::to_string(i));
    const auto line = load(database(types));
    EXPECT_NE(line.find("1024"), std::string::npos) << line;
    ASSERT_EQ(table.count(), 1024);
    EXPECT_EQ(table.rowAt(1023)->text(TypeColumn::Model), "T1023");

    types.clear();
    for (int i = 0; i < 1024; ++i)
        types += typeXml("T" + std::to_string(i));
    EXPECT_EQ(load(database(types)), "");
    EXPECT_EQ(table.count(), 1024);
}

TEST_F(TypeDatabaseTest, ReloadReplacesRowsAndRowsMayBeRewritten)
{
    ASSERT_EQ(load(database(typeXml("A") + typeXml("B") + typeXml("C"))), "");
    ASSERT_EQ(load(database(typeXml("D"))), "");
    EXPECT_EQ(models(), (std::vector<std::string>{"D"}));

    table.rowAt(0)->setText(TypeColumn::RomSize, "2048");
    EXPECT_EQ(table.rowAt(0)->number(TypeColumn::RomSize), 2048);

    TypeRow row;
    row.setText(TypeColumn::Model, "X");
    table.setRows({row});
    EXPECT_EQ(models(), (std::vector<std::string>{"X"}));
    EXPECT_FALSE(table.record(0));
}

} // namespace
} // namespace tarvix
