// The modify dialog's pages without their windows: operands, byte order, fill patterns, region
// checks and messages.
#include "HexDataRig.h"

#include "hexview/core/HexModifyPages.h"
#include "hexview/core/HexModify.h"

#include <gtest/gtest.h>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;
using namespace hextest;

namespace {

using enum DataOperation;

TEST(HexOperations, OrderAndOperandsOfThePage)
{
    EXPECT_EQ(OperationNames[static_cast<std::size_t>(kOperationOrder.front())], "Assign");
    EXPECT_EQ(kOperationOrder[1], Add);
    EXPECT_EQ(kOperationOrder[7], Or);
    EXPECT_EQ(kOperationOrder.back(), SwapBytes);
    EXPECT_FALSE(TakesOperand(Not));
    EXPECT_FALSE(TakesOperand(SwapBytes));
    EXPECT_TRUE(TakesOperand(Divide));
    EXPECT_EQ(kOperandSizes[3].name, "QWORD");
    EXPECT_EQ(kOperandSizes[3].size, 8);
}

TEST(HexOperations, OperandTextAndByteOrder)
{
    struct Case {
        DataOperation op;
        std::uint8_t size;
        bool bigEndian;
        std::u16string_view text;
        std::optional<ModifyRefusal> refusal;
        OperationArgs args;
    };
    const Case cases[] = {
        {Add, 1, false, u"", ModifyRefusal::MissingOperand, {}},
        {Add, 1, false, u"F", ModifyRefusal::WrongOperand, {}},
        {Add, 1, false, u"0x", std::nullopt, {0, false}},
        {Add, 1, false, u"-1", std::nullopt, {~0ULL, false}},
        {Divide, 2, false, u"0x0", ModifyRefusal::DivideByZero, {}},
        {Divide, 2, false, u"-1", std::nullopt, {~0ULL, false}},
        {Not, 4, true, u"", std::nullopt, {0, false}},  // no operand, no byte order
        {SwapBytes, 2, true, u"junk", std::nullopt, {0, false}},
        {Assign, 2, true, u"0x1234", std::nullopt, {0x3412, false}}, // swapped here
        {Assign, 2, false, u"0x1234", std::nullopt, {0x1234, false}},
        {Xor, 4, true, u"0x11223344", std::nullopt, {0x44332211, false}},
        {And, 8, true, u"1", std::nullopt, {0x0100000000000000, false}},
        // A number that fits the element neither signed nor unsigned is refused, never cut.
        {Divide, 1, false, u"0x100", ModifyRefusal::WrongOperand, {}},
        {Assign, 1, false, u"0x1234", ModifyRefusal::WrongOperand, {}},
        {Add, 1, false, u"255", std::nullopt, {255, false}},
        {Add, 1, false, u"-128", std::nullopt, {~0ULL - 127, false}},
        {Add, 1, false, u"-129", ModifyRefusal::WrongOperand, {}},
        {Or, 2, true, u"0x12345", ModifyRefusal::WrongOperand, {}},
        {Or, 2, true, u"0xFFFF", std::nullopt, {0xFFFF, false}},
        {Subtract, 2, false, u"-32769", ModifyRefusal::WrongOperand, {}},
        {Shl, 4, false, u"0x100000000", ModifyRefusal::WrongOperand, {}},
        {Rotr, 4, false, u"-2147483648", std::nullopt, {0xFFFFFFFF80000000, false}},
        {Multiply, 8, false, u"-9223372036854775808", std::nullopt, {0x8000000000000000, false}},
        {Add, 2, true, u"1", std::nullopt, {1, true}},             // the engine swaps the elements
        {Assign, 1, true, u"0x12", std::nullopt, {0x12, false}},   // a byte has no order
        {Shl, 1, true, u"3", std::nullopt, {3, false}},
        // The whole text is read, leading zeros and all.
        {Add, 1, false, u"000000000000000000000000000000000000000005", std::nullopt, {5, false}},
        {Add, 1, false, u"9223372036854775808", ModifyRefusal::WrongOperand, {}},
    };
    for (const Case& c : cases) {
        const OperationResult r = ReadOperation(c.op, c.size, c.bigEndian, c.text);
        EXPECT_EQ(r.refusal, c.refusal) << static_cast<int>(c.op);
        if (!c.refusal) {
            EXPECT_EQ(r.args, c.args) << static_cast<int>(c.op);
        }
    }
}

TEST(HexOperations, AssignWithBigEndianWritesTheBytesInReadingOrder)
{
    Bytes data(4, 0);
    const HexDataAccess access = hextest::Direct(data);
    const OperationResult r = ReadOperation(Assign, 2, true, u"0x1234");
    ASSERT_FALSE(r.refusal);
    HEXMODIFYREQ req;
    req.mode = ModifyMode::Operation;
    req.operation = Assign;
    req.operandSize = 2;
    req.data = SpanCByte(reinterpret_cast<const std::uint8_t*>(&r.args.operand), 8);
    req.regions = {{0, 4, 0}};
    req.bigEndian = r.args.bigEndian;
    ProgressState progress(0, 4);
    RunModify(access, req, progress, 0);
    EXPECT_EQ(data, (Bytes{0x12, 0x34, 0x12, 0x34}));
}

TEST(HexFillData, PatternsOfEachFillType)
{
    EXPECT_EQ(kFillTypes[3].text, "Random Data (MT19937)");
    EXPECT_EQ(kFillTypes[4].mode, ModifyMode::RandomFast);
    EXPECT_FALSE(TakesFillText(FillType::RandomMt19937));
    EXPECT_TRUE(TakesFillText(FillType::Utf16Text));

    EXPECT_EQ(BuildFillPattern(FillType::HexValues, u"deADbe").bytes, (Bytes{0xDE, 0xAD, 0xBE}));
    EXPECT_EQ(BuildFillPattern(FillType::HexValues, u"ABC").bytes, (Bytes{0xAB, 0x0C}));
    EXPECT_EQ(BuildFillPattern(FillType::HexValues, u"AB CD").refusal, ModifyRefusal::WrongHex);
    EXPECT_EQ(BuildFillPattern(FillType::HexValues, u"??").refusal, ModifyRefusal::WrongHex); // no wildcard
    EXPECT_EQ(BuildFillPattern(FillType::AsciiText, u"é").bytes, (Bytes{0xC3, 0xA9}));
    EXPECT_EQ(BuildFillPattern(FillType::Utf16Text, u"AB").bytes, (Bytes{0x41, 0x00, 0x42, 0x00}));
    EXPECT_TRUE(BuildFillPattern(FillType::RandomFast, u"").bytes.empty());
    EXPECT_FALSE(BuildFillPattern(FillType::RandomFast, u"").refusal);
}

TEST(HexFillData, EveryRegionMustHoldTheUnit)
{
    EXPECT_TRUE(RegionsHold({{0, 4, 0}}, 4));
    EXPECT_FALSE(RegionsHold({{0, 3, 0}}, 4));
    // A later region shorter than the pattern would end the job part way.
    EXPECT_FALSE(RegionsHold({{0, 8, 0}, {16, 2, 0}, {32, 8, 0}}, 4));
    EXPECT_TRUE(RegionsHold({{0, 8, 0}, {16, 4, 0}}, 4));
    EXPECT_FALSE(RegionsHold({}, 1));
}

TEST(HexModifyMessages, TextsAndCaptions)
{
    struct Case {
        ModifyRefusal refusal;
        std::string_view text;
        std::string_view caption;
    };
    const Case cases[] = {
        {ModifyRefusal::MissingOperand, "Missing Operand!", "Operand Error!"},
        {ModifyRefusal::WrongOperand, "Wrong number format!", "Operand Error!"},
        {ModifyRefusal::DivideByZero, "Wrong number format! Can not divide by zero!", "Operand Error!"},
        {ModifyRefusal::MissingFillData, "Missing Fill data!", "Data error!"},
        {ModifyRefusal::WrongHex, "Wrong Hex format!", "Format Error"},
        {ModifyRefusal::RegionTooSmall,
         "Fill data size is bigger than the region selected for modification, please select a larger region.",
         "Data region size error."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefusalMessage(c.refusal).text, c.text);
        EXPECT_EQ(RefusalMessage(c.refusal).caption, c.caption);
    }
    EXPECT_EQ(kModifyAllQuestion, "You are about to modify the entire data region.\r\nAre you sure?");
    EXPECT_EQ(kOpersModifyAllCaption, "Modify All data?");
    EXPECT_EQ(kFillModifyAllCaption, "Modify all data?");
}

} // namespace
