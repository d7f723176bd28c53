// The assembler source preprocessor of U83.
#include "FlSupport.h"

#include "chips/families/fl/AsmPreprocessor.h"
#include "support/FakeFolder.h"

#include <cstdio>

namespace tarvix::test {
namespace {

using fl::AsmPreprocessor;
using fl::ParseAsmNumber;
using fl::ScanHexDigits;
using Bytes = std::vector<std::uint8_t>;

// A line with an address in its 20-character prefix, and one without.
std::string at(std::string_view address, std::string_view source)
{
    return std::string(address) + std::string(20 - address.size(), ' ') + std::string(source) + "\r\n";
}

std::string plain(std::string_view source)
{
    return std::string(20, ' ') + std::string(source) + "\r\n";
}

// A source: a title and the ';' line, then the lines given.
std::string source(std::initializer_list<std::string> lines)
{
    std::string text = "TITLE\r\n;\r\n";
    for (const auto& l : lines)
        text += l;
    return text;
}

struct Preprocessed {
    int result;
    Bytes program;
};

Preprocessed preprocess(const std::string& text, std::size_t programBytes = 64)
{
    Preprocessed run{0, Bytes(programBytes, 0x00)};
    run.result = fl::PreprocessAsmBytes(bytesOfText(text), run.program);
    return run;
}

TEST(AsmPreprocessor, TheFixtureSource)
{
    Bytes program(64, 0x00);
    EXPECT_EQ(fl::PreprocessAsmFile(std::string(TARVIX_FIXTURES) + "/fl_source.lst", program), 1);
    EXPECT_EQ(wordsOf(program, 8),
              (std::vector<std::uint16_t>{0x3141, 0x3141, 0x0387, 0x2D85, 0x1800, 0x1007, 0x0000, 0x0000}));
}

TEST(AsmPreprocessor, Numbers)
{
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0FFH", 255}, {"0XFF", 255}, {"255", 255},   {"FFH", 255},      {"101B", 5},       {"0B101", 5},
        {"12D", 12},   {"0X", 0},     {"H", 0},       {"D", 0},          {"B", 0},          {"0B", 0},
        {"0BH", 11},   {"1FH", 31},   {"4294967297", 1},
        {"0XFFH", std::nullopt},      {"", std::nullopt},                {"12A", std::nullopt},
        {"0B12", std::nullopt},       {"-5", std::nullopt},              {"0FF", std::nullopt},
        {"ABC", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseAsmNumber(c.text), c.value) << '"' << c.text << '"';

    EXPECT_EQ(ScanHexDigits("0A5Z"), 0xA5);
    EXPECT_EQ(ScanHexDigits("9f:"), 0x9F);
    EXPECT_EQ(ScanHexDigits("A5"), std::nullopt);
    EXPECT_EQ(ScanHexDigits(""), std::nullopt);
}

TEST(AsmPreprocessor, ExpressionsGoLeftToRight)
{
    Bytes program(64, 0x00);
    AsmPreprocessor pre(program);
    ASSERT_EQ(pre.run(bytesOfText(source({plain("#DEFINE N 5"), plain("#DEFINE BACK $-1"), plain("MET"),
                                          at("0000", "NOP")}))),
              1);
    const struct {
        const char* text;
        std::int32_t address;
        std::int32_t value;
    } cases[] = {
        {"10-2+3", 0, 11}, // not 5: the terms are not grouped from the right
        {"-5", 0, -5},     {"5--3", 0, 8},    {"$+2", 5, 7},     {"$", 9, 9},     {"", 0, 0},
        {"N+1", 0, 6},     {"BACK", 10, 9},   {"BACK+N", 10, 14}, {"MET", 0, 0},   {"NOWHERE", 0, -1},
        {"NOWHERE+1", 0, 0}, {"NOP", 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pre.EvaluateAsmExpression(c.text, c.address), c.value) << '"' << c.text << '"';
}

TEST(AsmPreprocessor, MacroBodiesShortenTheLabelBeforeThem)
{
    const Preprocessed run = preprocess(source({plain("MYMAC MACRO"), plain("NOP"), plain("NOP"), plain("ENDM"), plain("LBL:"),
                                       plain("MYMAC"), at("0010", "GOTO LBL"), at("0011", "CALL MYMAC")}));
    ASSERT_EQ(run.result, 1);
    EXPECT_EQ(wordOf(run.program, 0x10), 0x180E) << "LBL = 0x10 less the two body lines";
    EXPECT_EQ(wordOf(run.program, 0x11), 0x17FF) << "a macro name is no value";
}

TEST(AsmPreprocessor, DefinesLabelsAndOperandLists)
{
    const Preprocessed run = preprocess(source({
        plain("#DEFINE P 10, 1"),
        plain("#DEFINE Q P"),
        plain("#DEFINE N 3"),
        plain("#DEFINE N 4"), // the first definition stays
        plain("AHEAD:"),
        at("0000", "MOVR P"),
        at("0001", "MOVR Q"),
        at("0002", "LOOP: BSR N,7"),
        at("0003", "GOTO LOOP"),
        at("0004", "GOTO AHEAD"),
        at("0005", "RETIA 'z'"),
        at("0006", "MOVR 5,A"), // A is no symbol: -1 sets the destination bit
        at("0007", "BCR 3,UNKNOWN"),
        at("0007", "NOP"), // a later line with the same address wins
    }));
    ASSERT_EQ(run.result, 1);
    EXPECT_EQ(wordsOf(run.program, 8),
              (std::vector<std::uint16_t>{0x038A, 0x038A, 0x2B83, 0x1802, 0x1800, 0x367A, 0x0385, 0x0000}));
}

TEST(AsmPreprocessor, CommentsAndCharacterLiterals)
{
    const Preprocessed run = preprocess(source({
        at("0000", "MOVIA 1 // a comment"),
        at("0001", "MOVIA /* inline */ 2"),
        plain("/* a block"),
        plain("MOVIA 99 still in the block"),
        at("0002", "*/ MOVIA 3 ; after the block"),
        at("0003", "MOVIA 4 /* open"),
        plain("*/ /* again */ MOVIA 55 /* and again"),
        plain("*/"),
        at("0004", "movia 0x41"),
        at("0005", "MOVIA 'A"), // one character after the apostrophe: left as it is
        at("0006", "MOVIA ';'"), // the ';' starts a comment before the literal is read
        ";" + at("0007", "MOVIA 7").substr(1), // a line starting with ';' is dropped
        at("0008", "MOVIA /*a*/ 8 /*b*//*c*/ // /* d"),
        plain("MOVIA 9 /* e */ ; /* f"),        // the ';' comes first: no block opens
        at("0009", "/*g*/MOVIA/**/9/*h*/"),
    }));
    ASSERT_EQ(run.result, 1);
    EXPECT_EQ(wordsOf(run.program, 10), (std::vector<std::uint16_t>{0x3101, 0x3102, 0x3103, 0x3104, 0x3141, 0x31FF,
                                                                    0x31FF, 0x0000, 0x3108, 0x3109}));
}

TEST(AsmPreprocessor, HandledWithoutFailing)
{
    const Preprocessed run = preprocess(source({
        plain("EQU 5"),          // no name before it: GOTO stays a mnemonic
        plain("ENDM"),           // without its MACRO
        plain("Y EQU"),          // no value
        plain("#DEFINE"),        // no name
        plain("#DEFINE EMPTY"),  // no definition
        plain("Z EQU W"),        // not a number: Z stays undefined
        plain("#DEFINE X 1"),
        plain("NEW"),
        plain("X EQU 9"),        // the value goes to X, not to the token added last
        at("0000", "GOTO 3"),
        at("0001", "MOVIA Z"),
        at("0002", "MOVIA X"),
        at("0003", "MOVIA NEW"),
        at("0004", "MOVIA EMPTY"),
    }));
    ASSERT_EQ(run.result, 1);
    EXPECT_EQ(wordsOf(run.program, 5), (std::vector<std::uint16_t>{0x1803, 0x3100, 0x3109, 0x3100, 0x31FF}));
}

TEST(AsmPreprocessor, Failures)
{
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"no line starts with ';'", "TITLE\r\n" + at("0000", "NOP")},
        {"an empty source", ""},
        {"an unknown word before the mnemonic", source({at("0000", "FOO NOP")})},
        {"a tab between mnemonic and operand", source({at("0000", "MOVIA\t5")})},
        {"an address line without a mnemonic", source({at("0000", "")})},
        {"MACRO as the first word", source({plain("MACRO"), plain("ENDM"), at("0000", "NOP")})},
        {"a label without an address line after it", source({at("0000", "NOP"), plain("END:")})},
        {"a define through itself", source({plain("#DEFINE A A+1"), at("0000", "MOVIA A")})},
        // (B, D and H alone are numbers: 0)
        {"defines through each other", source({plain("#DEFINE P Q+1"), plain("#DEFINE Q P"), at("0000", "MOVIA Q")})},
        {"an operand list through itself", source({plain("#DEFINE P Q"), plain("#DEFINE Q P"), at("0000", "MOVR P")})},
        {"two operands without a list", source({at("0000", "MOVR 5")})},
        {"an address past the program", source({at("0020", "NOP")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(preprocess(c.text).result, 0);
    }
}

TEST(AsmPreprocessor, SharedDefinitionsAreEvaluatedOnce)
{
    // Each level names the next twice: 2^24 paths, one value per symbol.
    std::initializer_list<std::string> none{};
    std::string text = source(none);
    for (int level = 1; level < 25; ++level)
        text += plain("#DEFINE A" + std::to_string(level) + " A" + std::to_string(level + 1) + "+A"
                      + std::to_string(level + 1));
    text += plain("#DEFINE A25 3");
    text += at("0000", "MOVIA A1");
    const Preprocessed run = preprocess(text);
    ASSERT_EQ(run.result, 1);
    EXPECT_EQ(wordOf(run.program, 0), 0x3100 | ((3u << 24) & 0xFF));
}

// Labels in a row before one address line stand for that line's address, less the macro lines
// between: however many there are, they take steps in proportion to the source.
TEST(AsmPreprocessor, LabelsInARowTakeStepsInProportionToTheSource)
{
    const auto labels = [](int count) {
        std::initializer_list<std::string> none{};
        std::string text = source(none);
        for (int i = 0; i < count; ++i)
            text += plain("LB" + std::to_string(i) + ":");
        return text + at("0012", "NOP");
    };
    // 100 sections of 50 constants each.
    std::string sections = source({});
    for (int i = 0; i < 100; ++i) {
        sections += plain("SECTION" + std::to_string(i) + ":");
        for (int k = 0; k < 50; ++k)
            sections += plain("C" + std::to_string(i) + "_" + std::to_string(k) + " EQU " + std::to_string(k));
    }
    sections += at("0012", "NOP");
    const struct {
        const char* name;
        std::string text;
        const char* first;
        const char* last;
    } cases[] = {
        {"600 labels", labels(600), "LB0", "LB599"},
        {"2,000 labels", labels(2'000), "LB0", "LB1999"},
        {"8,000 labels", labels(8'000), "LB0", "LB7999"},
        {"100 sections of 50 EQU lines", sections, "SECTION0", "SECTION99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes program(64, 0x00);
        AsmPreprocessor run(program);
        ASSERT_EQ(run.run(bytesOfText(c.text)), 1);
        for (const char* name : {c.first, c.last}) {
            const auto index = run.FindAsmToken(name);
            ASSERT_TRUE(index.has_value()) << name;
            EXPECT_EQ(run.tokens()[*index].value, 0x12) << name;
        }
        // Each line is read a few times over, never once per label before it.
        EXPECT_LE(run.stepsTaken(), 2 * c.text.size()) << run.stepsTaken() << " steps for " << c.text.size() << " bytes";
    }
}

// A macro defined between two labels counts for the second one only.
TEST(AsmPreprocessor, LabelsCountTheMacrosDefinedBeforeThem)
{
    const std::string text = source({plain("L1:"), plain("M1 MACRO"), plain("NOP"), plain("ENDM"), plain("L2:"),
                                     plain("M1"), at("0010", "NOP")});
    Bytes program(64, 0x00);
    AsmPreprocessor run(program);
    ASSERT_EQ(run.run(bytesOfText(text)), 1);
    EXPECT_EQ(run.tokens()[*run.FindAsmToken("L1")].value, 0x10);
    EXPECT_EQ(run.tokens()[*run.FindAsmToken("L2")].value, 0x0F);
}

// A macro changed before each of thousands of labels makes every label scan the lines up to
// its address line again: such a source is refused once it has taken its steps.
TEST(AsmPreprocessor, ACraftedSourceIsRefusedRatherThanWorkedThrough)
{
    std::initializer_list<std::string> none{};
    std::string text = source(none);
    for (int i = 0; i < 3000; ++i) {
        text += plain("L" + std::to_string(i) + ":");
        text += plain("M" + std::to_string(i) + " MACRO");
        text += plain("ENDM");
    }
    text += at("0000", "NOP");
    Bytes program(64, 0x00);
    AsmPreprocessor run(program);
    EXPECT_EQ(run.run(bytesOfText(text)), 0);
    EXPECT_EQ(run.stepsTaken(), run.stepBudget());
}

// A definition is read again wherever it is used: ten thousand uses of a long one are refused
// after a number of steps that grows with the source's size, not with its square; short ones
// used as often are taken.
TEST(AsmPreprocessor, StepsGrowWithTheSourceNotWithItsSquare)
{
    for (const std::size_t length : {std::size_t{4}, std::size_t{20'000}}) {
        SCOPED_TRACE(length);
        std::initializer_list<std::string> none{};
        std::string text = source(none);
        text += plain("#DEFINE LONG " + std::string(length, 'X') + "+" + std::string(length, 'Y'));
        for (int address = 0; address < 10'000; ++address) {
            char prefix[8];
            std::snprintf(prefix, sizeof prefix, "0%04X", address);
            text += at(prefix, "MOVIA LONG");
        }
        Bytes program(2 * 10'000, 0x00);
        AsmPreprocessor run(program);
        const int result = run.run(bytesOfText(text));
        EXPECT_EQ(run.stepBudget(), AsmPreprocessor::StepsPerByte * text.size());
        EXPECT_LE(run.stepsTaken(), run.stepBudget());
        if (length < 100) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(wordOf(program, 9'999), 0x31FE) << "two words that are no values: -1 + -1";
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(run.stepsTaken(), run.stepBudget());
        }
    }
}

TEST(AsmPreprocessor, NothingIsWrittenBesideTheSource)
{
    FakeFolder folder;
    const auto path = folder.write("prog.lst", source({at("0000", "NOP")}));
    const auto tmp = folder.write("prog.lst.tmp", "the user's own file");
    Bytes program(16, 0x00);
    EXPECT_EQ(fl::PreprocessAsmFile(path, program), 1);
    EXPECT_EQ(std::filesystem::file_size(tmp), std::string_view("the user's own file").size());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
              2);
    EXPECT_EQ(fl::PreprocessAsmFile(folder.path() / "missing.lst", program), 0);
}

} // namespace
} // namespace tarvix::test
