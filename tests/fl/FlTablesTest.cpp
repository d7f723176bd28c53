// The instruction tables and the ZK301/ZK302 option tables.
#include "chips/OptionWords.h"
#include "chips/families/fl/FlInstructionTables.h"
#include "chips/families/fl/FlOptionTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvix::fl {
namespace {

TEST(FlInstructionTables, EncodeInBothCodings)
{
    const struct {
        const char* name;
        std::uint32_t x, y;
        std::uint32_t listing, assembler;
    } cases[] = {
        {"BCR", 5, 3, 0x16C5, 0x2D85},
        {"MOVR", 0x10, 1, 0x01D0, 0x0390},
        {"MOVIA", 0x1FF, 0, 0x19FF, 0x31FF}, // the immediate keeps its low 8 bits
        {"CALL", 0x7FF, 0, 0x0BFF, 0x17FF},  // 10-bit and 11-bit address fields
        {"GOTO", 0x123, 0, 0x0D23, 0x1923},
        {"CLRWDT", 7, 7, 0x0001, 0x0001},    // no operands: they are ignored
        {"IOST", 0x1F, 0, 0x000F, 0x000F},
        {"RETIA", 0x42, 0, 0x1E42, 0x3642},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InstructionDef* listing = findInstruction(ListingInstructionTable, c.name);
        const InstructionDef* assembler = findInstruction(AsmInstructionTable, c.name);
        ASSERT_NE(listing, nullptr);
        ASSERT_NE(assembler, nullptr);
        EXPECT_EQ(encodeInstruction(*listing, c.x, c.y), c.listing);
        EXPECT_EQ(encodeInstruction(*assembler, c.x, c.y), c.assembler);
    }
}

TEST(FlInstructionTables, FcallHoldsThePageWordAboveTheCallWord)
{
    const InstructionDef* fcall = findInstruction(ListingInstructionTable, "FCALL");
    ASSERT_NE(fcall, nullptr);
    const std::uint32_t v = 0x523;
    const std::uint32_t code = encodeInstruction(*fcall, v & 0x3FF, (v & 0xC00) >> 10);
    EXPECT_EQ(code & 0xFFFF, 0x0923u);
    EXPECT_EQ(code >> 16, 0x0031u);
    const InstructionDef* fgoto = findInstruction(ListingInstructionTable, "FGOTO");
    ASSERT_NE(fgoto, nullptr);
    EXPECT_EQ(encodeInstruction(*fgoto, 0x3FF, 3), 0x330FFFu);
}

TEST(FlInstructionTables, RowsAndOrder)
{
    EXPECT_EQ(ListingInstructionTable[0].name, "BCR");
    EXPECT_EQ(ListingInstructionTable[48].name, "FGOTO");
    EXPECT_EQ(AsmInstructionTable[27].name, "MOVIA");
    EXPECT_EQ(AsmInstructionTable[35].name, "GOTO");
    for (const char* listingOnly : {"OPTIONR", "IOSTR", "OPTION", "ADCAR", "SBCAR", "BANK", "PAGE", "FCALL", "FGOTO"}) {
        EXPECT_NE(findInstruction(ListingInstructionTable, listingOnly), nullptr) << listingOnly;
        EXPECT_EQ(findInstruction(AsmInstructionTable, listingOnly), nullptr) << listingOnly;
    }
    EXPECT_EQ(findInstruction(ListingInstructionTable, "clrwdt"), nullptr) << "names are upper case";
}

std::string_view textOf(const OptionField& field, std::uint16_t word0, std::uint16_t word1)
{
    const std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(word0), static_cast<std::uint8_t>(word0 >> 8),
                                          static_cast<std::uint8_t>(word1), static_cast<std::uint8_t>(word1 >> 8)};
    return optionFieldText(field, OptionWords(bytes, 0, 2, 13));
}

TEST(FlOptionTables, ZK301Fields)
{
    const OptionField& protect = ZK301OptionFields[0];
    const OptionField& fosc = ZK301OptionFields[1];
    // Blank words 0x1FFF, 0x0FFF.
    EXPECT_EQ(textOf(fosc, 0x1FFF, 0x0FFF), "ERC mode");
    EXPECT_EQ(textOf(protect, 0x1FFF, 0x0FFF), "Code Protection OFF");
    EXPECT_EQ(textOf(protect, 0x1FFF, 0x0FFE), "Code Protection ON");
    for (std::uint16_t low = 0; low < 8; ++low)
        EXPECT_EQ(textOf(fosc, static_cast<std::uint16_t>(0x1FF0 | low), 0), "") << "no FOSC choice has " << low;
    EXPECT_EQ(textOf(fosc, 0x1FF8, 0), "455KHz IRC mode");
    EXPECT_EQ(ZK301OptionFields[10].name, "SPI Input Delay");
    EXPECT_EQ(textOf(ZK301OptionFields[10], 0, 0x0100), "50ns");
    EXPECT_EQ(textOf(ZK301OptionFields[10], 0, 0x0000), "50ns");
    EXPECT_EQ(textOf(ZK301OptionFields[15], 0x1000, 0), "A type(28-pin) is selected");
}

TEST(FlOptionTables, ZK302HasNoFieldOnWord2)
{
    for (const OptionField& field : ZK302OptionFields)
        EXPECT_NE(field.wordIndex, 2) << field.name;
    EXPECT_EQ(ZK302OptionFields[0].name, "PROTECT");
    EXPECT_EQ(ZK302OptionFields[0].choices.data(), ZK302OptionFields[11].choices.data())
        << "PROTECT and IOB3 Open Drain share their list";
    EXPECT_EQ(textOf(ZK302OptionFields[7], 0, 0x0004), "") << "Instruction Period has no choice 1";
    EXPECT_EQ(textOf(ZK302OptionFields[7], 0, 0x000C), "4T");
}

} // namespace
} // namespace tarvix::fl
