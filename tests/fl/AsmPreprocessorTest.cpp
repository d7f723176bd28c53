// The assembler source preprocessor of U83.
#include "FlSupport.h"

#include "chips/families/fl/AsmPreprocessor.h"
#include "chips/families/fl/FlInstructionTables.h"
#include "support/FakeFolder.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <tuple>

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

// Labels among macro definitions, uses and renames: each label counts the macros as they stand
// when it is met.
TEST(AsmPreprocessor, LabelsCountTheMacrosAsTheyStandAtEachLabel)
{
    const std::int32_t call = 0x1000; // the opcode a mnemonic keeps as value until its ENDM
    const struct {
        const char* name;
        std::string text;
        std::vector<std::pair<const char*, std::int32_t>> values;
    } cases[] = {
        {"a macro defined between two labels and used twice",
         source({plain("L1:"), plain("M MACRO"), plain("NOP"), plain("NOP"), plain("ENDM"), plain("L2:"), plain("M"),
                 plain("M"), at("0010", "NOP")}),
         {{"L1", 0x10}, {"L2", 0x10 - 4}}},
        {"a label renames the macro",
         source({plain("M MACRO"), plain("NOP"), plain("NOP"), plain("ENDM"), plain("L1:"), plain("M"), plain("M:"),
                 plain("L2:"), plain("M"), at("0010", "NOP")}),
         {{"L1", 0x10 - 4}, {"M", 0x10 - 2}, {"L2", 0x10}}},
        {"REG renames the macro, whose name on the REG line still counts",
         source({plain("M MACRO"), plain("NOP"), plain("ENDM"), plain("L1:"), plain("M"), plain("M REG 5"),
                 plain("L2:"), plain("M"), at("0010", "NOP")}),
         {{"L1", 0x10 - 3}, {"M", 5}, {"L2", 0x10}}},
        {"EQU renames it before a label, MACRO makes it one again",
         source({plain("M MACRO"), plain("NOP"), plain("ENDM"), plain("M EQU 7"), plain("L1:"), plain("M"),
                 plain("M MACRO"), plain("L2:"), plain("NOP"), plain("NOP"), plain("NOP"), plain("ENDM"),
                 plain("L3:"), plain("M M"), at("0010", "NOP")}),
         {{"L1", 0x10}, {"L2", 0x10 - 7 * 2}, {"L3", 0x10 - 3 * 2}}},
        {"a label inside a body sees the macro's earlier value",
         source({plain("CALL MACRO"), plain("L1:"), plain("NOP"), plain("ENDM"), plain("L2:"), plain("CALL"),
                 at("0010", "NOP")}),
         {{"L1", 0x10 - call}, {"L2", 0x10 - 1}}},
        {"labels in several runs",
         source({plain("L1:"), plain("M MACRO"), plain("NOP"), plain("ENDM"), plain("M"), at("0010", "NOP"),
                 plain("L2:"), plain("M"), plain("M 5 M"), at("0012", "NOP"), at("0013", "L3: NOP"), plain("L4:"),
                 plain("N MACRO"), plain("NOP"), plain("NOP"), plain("ENDM"), plain("L5:"), plain("N M"),
                 at("0014", "NOP")}),
         {{"L1", 0x10}, {"L2", 0x12 - 3}, {"L3", 0x13}, {"L4", 0x14 - 1}, {"L5", 0x14 - 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes program(64, 0x00);
        AsmPreprocessor run(program);
        ASSERT_EQ(run.run(bytesOfText(c.text)), 1);
        for (const auto& [name, value] : c.values) {
            const auto index = run.FindAsmToken(name);
            ASSERT_TRUE(index.has_value()) << name;
            EXPECT_EQ(run.tokens()[*index].value, value) << name;
        }
    }
}

// The symbols of sources made of labels, macro definitions, bodies, uses, REG and EQU lines and
// address lines, as the rule reads them: every label reads its lines up to the next address line
// again and adds the body lengths of the words that name a macro at that moment.
class SymbolRule {
public:
    struct Line {
        std::string address; // empty: a line without an address
        std::string body;
    };
    struct Symbol {
        std::string name;
        int kind;
        std::int32_t value;
    };

    explicit SymbolRule(const std::vector<Line>& lines)
    {
        for (const auto& row : fl::AsmInstructionTable)
            symbols.push_back({std::string(row.name), fl::mytoken::Mnemonic, static_cast<std::int32_t>(row.opcode)});
        std::optional<std::size_t> current;
        bool inMacro = false;
        std::int32_t bodyLines = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& [address, body] = lines[i];
            const auto colon = body.find(':');
            if (!address.empty()) {
                // The first word that is no number names the address ("B" alone is a number).
                if (colon != std::string::npos) {
                    std::string separated = body;
                    std::replace(separated.begin(), separated.end(), ':', ' ');
                    for (const auto& word : words(separated)) {
                        if (ParseAsmNumber(word)) continue;
                        symbols.push_back({word, fl::mytoken::Value, hex(address)});
                        break;
                    }
                }
                continue;
            }
            if (colon != std::string::npos) {
                std::size_t next = i + 1;
                while (lines[next].address.empty())
                    ++next;
                std::uint32_t sum = 0;
                for (std::size_t k = i + 1; k < next; ++k)
                    for (const auto& word : words(lines[k].body)) {
                        const auto index = find(word);
                        if (!ParseAsmNumber(word) && index && symbols[*index].kind == fl::mytoken::Macro)
                            sum += static_cast<std::uint32_t>(symbols[*index].value);
                    }
                set(named(body.substr(0, colon)), fl::mytoken::Value,
                    static_cast<std::int32_t>(static_cast<std::uint32_t>(hex(lines[next].address)) - sum));
                continue;
            }
            const auto w = words(body);
            if (w[0] == "ENDM") {
                if (current && symbols[*current].kind == fl::mytoken::Macro) symbols[*current].value = bodyLines;
                current.reset();
                inMacro = false;
            } else if (inMacro) {
                ++bodyLines;
            } else if (w.size() > 1 && w[1] == "MACRO") {
                current = named(w[0]);
                set(*current, fl::mytoken::Macro, symbols[*current].value);
                inMacro = true;
                bodyLines = 0;
            } else if (w.size() > 2 && (w[1] == "REG" || w[1] == "EQU")) {
                set(named(w[0]), fl::mytoken::Value, *ParseAsmNumber(w[2]));
            } else {
                for (const auto& word : w)
                    named(word);
            }
        }
    }

    std::vector<Symbol> symbols;

private:
    static std::int32_t hex(const std::string& address)
    {
        return static_cast<std::int32_t>(std::stoul(address, nullptr, 16));
    }
    static std::vector<std::string> words(const std::string& text)
    {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string word; in >> word;)
            out.push_back(word);
        return out;
    }
    std::optional<std::size_t> find(const std::string& name) const
    {
        for (std::size_t i = 0; i < symbols.size(); ++i)
            if (symbols[i].name == name) return i;
        return std::nullopt;
    }
    std::size_t named(const std::string& name)
    {
        if (const auto index = find(name)) return *index;
        symbols.push_back({name, fl::mytoken::Text, 0});
        return symbols.size() - 1;
    }
    void set(std::size_t index, int kind, std::int32_t value)
    {
        symbols[index].kind = kind;
        symbols[index].value = value;
    }
};

// Many small sources, mixing labels (some named like a macro, some inside a body), macro
// definitions, uses, REG and EQU renames and several runs, give the symbols the rule gives.
TEST(AsmPreprocessor, MixedSourcesGiveTheSymbolsOfTheLabelRule)
{
    const char* pool[] = {"A", "B", "C", "CALL"};
    std::mt19937 random(83);
    const auto pick = [&](std::uint32_t n) { return random() % n; };
    for (int sample = 0; sample < 400; ++sample) {
        SCOPED_TRACE(sample);
        std::vector<SymbolRule::Line> lines;
        const auto address = [&] {
            char text[8];
            std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(pick(32)));
            return std::string(text);
        };
        const std::size_t count = 10 + pick(120);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = pool[pick(std::size(pool))];
            const std::string other = pool[pick(std::size(pool))];
            const std::uint32_t roll = pick(100);
            if (roll < 22) lines.push_back({{}, "L" + std::to_string(i) + ":"});
            else if (roll < 27) lines.push_back({{}, name + ":"});
            else if (roll < 39) lines.push_back({{}, name + " MACRO"});
            else if (roll < 48) lines.push_back({{}, "ENDM"});
            else if (roll < 58) lines.push_back({{}, "NOP"});
            else if (roll < 68) lines.push_back({{}, name});
            else if (roll < 74) lines.push_back({{}, name + " " + other + " 12 " + name});
            else if (roll < 78) lines.push_back({{}, name + " REG " + std::to_string(pick(50))});
            else if (roll < 82) lines.push_back({{}, name + " EQU 0X" + std::to_string(pick(50))});
            else if (roll < 86) lines.push_back({address(), name + ": NOP"});
            else lines.push_back({address(), "NOP"});
        }
        lines.push_back({address(), "NOP"});

        std::string text = source({});
        for (const auto& [prefix, body] : lines)
            text += prefix.empty() ? plain(body) : at(prefix, body);
        Bytes program(64, 0x00);
        AsmPreprocessor run(program);
        ASSERT_EQ(run.run(bytesOfText(text)), 1) << text;
        const SymbolRule rule(lines);
        ASSERT_EQ(run.tokens().size(), rule.symbols.size()) << text;
        for (std::size_t i = 0; i < rule.symbols.size(); ++i) {
            const auto& token = run.tokens()[i];
            const auto& symbol = rule.symbols[i];
            ASSERT_EQ(std::tie(token.name, token.kind, token.value), std::tie(symbol.name, symbol.kind, symbol.value))
                << "symbol " << i << " of\n" << text;
        }
    }
}

// Thousands of labels, each followed by its own macro definition, before one address line:
// they load, each label counting the macros as they stand there, in steps that grow with the
// source; with each block using the first macro, or none.
class LabelsAmongMacroDefinitions : public ::testing::TestWithParam<bool> {};

TEST_P(LabelsAmongMacroDefinitions, TakeStepsInProportionToTheSource)
{
    const bool usesFirst = GetParam();
    for (const int count : {300, 2'000, 8'000}) {
        SCOPED_TRACE(testing::Message() << count << " labels" << (usesFirst ? ", each block using MA0" : ""));
        std::string text = source({});
        for (int i = 0; i < count; ++i) {
            text += plain("L" + std::to_string(i) + ":");
            text += plain("MA" + std::to_string(i) + " MACRO");
            text += plain("NOP");
            text += plain("ENDM");
            if (usesFirst) text += plain("MA0");
        }
        text += at("0012", "NOP");
        Bytes program(64, 0x00);
        AsmPreprocessor run(program);
        ASSERT_EQ(run.run(bytesOfText(text)), 1);
        for (int i = 0; i < count; ++i) {
            const std::string name = "L" + std::to_string(i);
            // The macros after a label are not yet defined there; MA0 is, from the second
            // label on, and is used once in every block from that label's own.
            const std::int32_t value = usesFirst && i > 0 ? 0x12 - (count - i) : 0x12;
            ASSERT_EQ(run.tokens()[*run.FindAsmToken(name)].value, value) << name;
        }
        EXPECT_LE(run.stepsTaken(), 2 * text.size())
            << run.stepsTaken() << " steps for " << text.size() << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(AsmPreprocessor, LabelsAmongMacroDefinitions, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "EachBlockUsingTheFirstMacro" : "NoMacroUsed");
                         });

// A two-operand instruction may name its operand list through a chain of defines, read again
// on every line that names it: a long chain named on thousands of lines is refused once the
// source has taken its steps, while a few such lines load.
TEST(AsmPreprocessor, ACraftedSourceIsRefusedRatherThanWorkedThrough)
{
    const auto name = [](int level) { return "N" + std::to_string(level) + std::string(40, 'X'); };
    for (const int uses : {10, 10'000}) {
        SCOPED_TRACE(uses);
        std::string text = source({});
        for (int level = 0; level < 60; ++level)
            text += plain("#DEFINE " + name(level) + " " + name(level + 1));
        text += plain("#DEFINE " + name(60) + " 5,1");
        for (int i = 0; i < uses; ++i)
            text += at("0000", "MOVR " + name(0));
        Bytes program(64, 0x00);
        AsmPreprocessor run(program);
        const int result = run.run(bytesOfText(text));
        if (uses < 100) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(wordOf(program, 0), 0x0385);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(run.stepsTaken(), run.stepBudget());
        }
    }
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
