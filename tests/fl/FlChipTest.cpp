// The FL family: construction, blanking, loading, steps, checksums and option editing.
#include "FlSupport.h"

#include "chips/families/fl/FlOptionWords.h"
#include "support/FakeFolder.h"
#include "support/FakeOptionViews.h"

#include <fstream>
#include <iterator>

namespace tarvix::test {
namespace {

using Field = IChipHost::Field;
using Bytes = std::vector<std::uint8_t>;

std::string fixtureText(const char* name)
{
    std::ifstream in(std::string(TARVIX_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// head bytes of 0xA5, then `image` bytes with byte i = i mod 256, then tail bytes of 0x5A.
std::string image(std::size_t head, std::size_t image, std::size_t tail = 0)
{
    std::string bytes(head, '\xA5');
    for (std::size_t i = 0; i < image; ++i)
        bytes += static_cast<char>(i % 256);
    return bytes + std::string(tail, '\x5A');
}

bool holdsTheRamp(std::span<const std::uint8_t> program)
{
    for (std::size_t i = 0; i < program.size(); ++i)
        if (program[i] != i % 256) return false;
    return true;
}

TEST(FlChip, ModelsAsTheFactoryBuildsThem)
{
    const struct {
        FlModelRow row;
        const char* series;
        int optionWords;
        int fields;
    } cases[] = {
        {E53Row, "E53-Series", 5, 0},
        {U83Row, "u83-Series", 2, 0},
        {ZK302Row, "E53-Series", 4, 16},
        {ZK301Row, "", 5, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.model);
        FakeChipHost host;
        auto chip = buildFl(c.row, host);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->GetSeriesName(), c.series);
        EXPECT_EQ(chip->GetStepMask(), 0x38);
        EXPECT_EQ(chip->GetOptionWordCount(), c.optionWords);
        EXPECT_EQ(chip->GetOptionFieldCount(), c.fields);
        EXPECT_EQ(chip->GetOptionFields() != nullptr, c.fields != 0);
        EXPECT_TRUE(host.log.empty());
    }
}

TEST(FlChip, BlankingFillsTheOptionWords)
{
    const struct {
        FlModelRow row;
        int optionWords;
        std::vector<std::uint16_t> words;
    } cases[] = {
        {E53Row, 5, {0x1FFF, 0x1FFF, 0x1FFF, 0x1FFF, 0x1FFF}},
        {U83Row, 2, {0x3FFF, 0x3FFF}},
        {ZK302Row, 6, {0x1FFF, 0x1FFF, 0x1FFF, 0x1FFF, 0x1FFF, 0x1FFF}},
        {ZK301Row, 5, {0x1FFF, 0x0FFF, 0x1FFF, 0x1FFF, 0x1FFF}},
        {ZK302Row, 1, {0x1FFF}}, // shorter than the two words written one at a time
        {ZK301Row, 1, {0x1FFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row.model) + " with " + std::to_string(c.optionWords) + " words");
        FakeChipHost host;
        auto chip = buildFl(c.row, host, c.optionWords);
        std::ranges::fill(chip->GetRomBuffer(), 0x77);
        std::ranges::fill(chip->GetOptionBuffer(), 0x77);
        chip->BlankBuffers();
        EXPECT_EQ(wordsOf(optionOf(*chip), c.words.size()), c.words);
        EXPECT_TRUE(std::ranges::all_of(programOf(*chip), [](std::uint8_t b) { return b == 0; }));
        // The spare bytes of the allocation are cleared too.
        const auto spare = chip->GetOptionBuffer().subspan(optionOf(*chip).size());
        EXPECT_TRUE(std::ranges::all_of(spare, [](std::uint8_t b) { return b == 0; }));
    }
}

// A blank chip of the row, built on host.
std::unique_ptr<BaseChip> blankChip(const FlModelRow& row, FakeChipHost& host, int optionWords = -1)
{
    auto chip = buildFl(row, host, optionWords);
    chip->BlankBuffers();
    return chip;
}

TEST(FlLoad, ImagesWithAHead)
{
    FakeFolder folder;
    const struct {
        FlModelRow row;
        const char* name;
        std::string bytes;
        const char* romChecksum;
    } cases[] = {
        {E53Row, "img.ftc", image(11, 2048), "0xFC00"},
        {E53Row, "img2.ftc", image(11, 2048, 101), "0xFC00"},
        {E53Row, "IMG.FTC", image(11, 2048), "0xFC00"},
        {E53Row, "img.bin", image(7, 2048), "0xFC00"},
        {ZK302Row, "img.Ftc", image(11, 2048), "0xFC00"},
        {U83Row, "img.bin", image(7, 4096), "0xF800"},
        {ZK301Row, "img.BIN", image(0, 2048), "0xFC00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row.model) + " " + c.name);
        FakeChipHost host;
        auto fl = blankChip(c.row, host);
        EXPECT_EQ(fl->LoadImageFile(folder.write(c.name, c.bytes)), 1);
        EXPECT_TRUE(holdsTheRamp(programOf(*fl)));
        EXPECT_EQ(host.field(Field::Rom), c.romChecksum);
        EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 1);
        // Nothing of the file reaches the option area.
        EXPECT_EQ(wordOf(optionOf(*fl), 0), c.row.id == ChipClassId::U83_Series ? 0x3FFF : 0x1FFF);
    }
}

// Refused files change nothing: the program keeps its image and the fields their texts.
TEST(FlLoad, RefusedFilesChangeNothing)
{
    FakeFolder folder;
    const struct {
        FlModelRow row;
        const char* name;
        std::string bytes;
        int result;
    } cases[] = {
        {E53Row, "bad.ftc", image(11, 2049), -1},
        {E53Row, "short.ftc", image(11, 2047), -1},
        {E53Row, "exact.bin", image(0, 2048), -1},
        {U83Row, "exact.bin", image(0, 4096), -1},
        {ZK301Row, "head.bin", image(7, 2048), -1},
        {E53Row, "img.lst", fixtureText("fl_listing.lst"), 0},
        {U83Row, "img.ftc", image(11, 4096), 0},
        {ZK301Row, "img.ftc", image(11, 2048), 0},
        {E53Row, "img.hex", ":00000001FF\r\n", 0},
        {E53Row, "noextension", image(11, 2048), 0},
        {ZK301Row, "broken.lst", "LOC  LINE  VALUE     SOURCE\r\n0000    1  10        ORG 10h\r\n", -4},
        {ZK301Row, "notalisting.lst", "hello\r\n", -4},
        {U83Row, "broken.lst", "TITLE\r\n;\r\n0000                MOVIA\t5\r\n", -4},
        {U83Row, "nosemicolon.lst", "TITLE\r\n0000                NOP\r\n", -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row.model) + " " + c.name);
        FakeChipHost host;
        auto fl = blankChip(c.row, host);
        std::ranges::fill(programOf(*fl), 0x42);
        host.setField(Field::Rom, "0x1234");
        EXPECT_EQ(fl->LoadImageFile(folder.write(c.name, c.bytes)), c.result);
        EXPECT_TRUE(std::ranges::all_of(programOf(*fl), [](std::uint8_t b) { return b == 0x42; }));
        EXPECT_EQ(host.field(Field::Rom), "0x1234");
        EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 0);
    }
    FakeChipHost host;
    auto e53 = blankChip(E53Row, host);
    EXPECT_EQ(e53->LoadImageFile(folder.path() / "missing.ftc"), 0);
    EXPECT_EQ(e53->LoadImageFile(folder.path()), 0) << "a folder";
}

TEST(FlLoad, ListingsAndSources)
{
    FakeFolder folder;
    FakeChipHost host;
    auto zk301 = blankChip(ZK301Row, host);
    EXPECT_EQ(zk301->LoadImageFile(folder.write("prog.LST", fixtureText("fl_listing.lst"))), 1);
    EXPECT_EQ(wordsOf(programOf(*zk301), 10),
              (std::vector<std::uint16_t>{0x0000, 0x1955, 0x16E5, 0x01A5, 0x0032, 0x0A55, 0x0BFF, 0x0001, 0, 0}));
    EXPECT_EQ(host.field(Field::Rom), "0x03AB");

    FakeChipHost u83Host;
    auto u83 = blankChip(U83Row, u83Host);
    EXPECT_EQ(u83->LoadImageFile(folder.write("source.lst", fixtureText("fl_source.lst"))), 1);
    EXPECT_EQ(wordsOf(programOf(*u83), 8),
              (std::vector<std::uint16_t>{0x3141, 0x3141, 0x0387, 0x2D85, 0x1800, 0x1007, 0x0000, 0x0000}));
    EXPECT_EQ(u83Host.field(Field::Rom), "0x024F");
    EXPECT_EQ(u83Host.field(Field::Option), "0x027C");
    EXPECT_EQ(u83Host.fakeView(ChipArea::Program).attachCount, 1);
}

TEST(FlSteps, LockFollowsTheSecurityBit)
{
    for (const FlModelRow& row : {E53Row, ZK302Row}) {
        SCOPED_TRACE(row.model);
        FakeChipHost host;
        auto chip = buildFl(row, host);
        chip->BlankBuffers();
        EXPECT_EQ(chip->GetSteps(), 0x30);
        optionOf(*chip)[2] &= ~0x02;
        EXPECT_EQ(chip->GetSteps(), 0xB0);
    }
    for (const FlModelRow& row : {U83Row, ZK301Row}) {
        FakeChipHost host;
        auto chip = buildFl(row, host);
        std::ranges::fill(chip->GetOptionBuffer(), 0);
        EXPECT_EQ(chip->GetSteps(), 0x30) << row.model;
    }
    FakeChipHost host;
    auto noOptions = buildFl(E53Row, host, 1);
    noOptions->BlankBuffers();
    EXPECT_EQ(noOptions->GetSteps(), 0x30) << "byte 2 missing: not locked";
}

TEST(FlChecksums, OptionSums)
{
    const struct {
        FlModelRow row;
        const char* blank;
    } cases[] = {{E53Row, "0x023C"}, {ZK302Row, "0x0478"}, {U83Row, "0x027C"}, {ZK301Row, "0x0586"}};
    for (const auto& c : cases) {
        FakeChipHost host;
        auto chip = buildFl(c.row, host);
        chip->BlankBuffers();
        chip->UpdateChecksums(0);
        EXPECT_EQ(host.field(Field::Option), c.blank) << c.row.model;
    }
    FakeChipHost host;
    auto zk302 = buildFl(ZK302Row, host);
    zk302->BlankBuffers();
    const std::uint16_t blank = zk302->GetOptionChecksum();
    setWord(optionOf(*zk302), 2, 0x0000);
    EXPECT_EQ(zk302->GetOptionChecksum(), blank) << "word 2 always counts as 0x1FFF";
    setWord(optionOf(*zk302), 3, 0x1FFE);
    EXPECT_EQ(zk302->GetOptionChecksum(), blank - 1);
    setWord(optionOf(*zk302), 4, 0x0000);
    EXPECT_EQ(zk302->GetOptionChecksum(), blank - 1) << "words 4 and 5 are not summed";

    auto e53 = buildFl(E53Row, host);
    e53->BlankBuffers();
    setWord(optionOf(*e53), 4, 0x0000);
    EXPECT_EQ(e53->GetOptionChecksum(), 0x023C) << "only words 0 and 1";
}

// A protected chip read back reports its stored checksum.
TEST(FlChecksums, ReadBack)
{
    const struct {
        FlModelRow row;
        std::uint16_t word0, word1;
        bool readBack;
        const char* rom;
        std::uint16_t romChecksum;
    } cases[] = {
        {E53Row, 0x1FFF, 0x1BFF, true, "0x1234", 0x1234},   // bit 10 clear: protected
        {E53Row, 0x1FFF, 0x1FFD, true, "0x1234", 0x1234},   // bit 1 clear
        {E53Row, 0x1FFF, 0x1FFF, true, "0x0002", 0x0002},   // both set: the sum
        {E53Row, 0x1FFF, 0x1BFF, false, "0x0002", 0x0002},  // not read back
        {ZK302Row, 0x1FDF, 0x1FFF, true, "0x5678", 0x5678}, // bit 5 clear
        {ZK302Row, 0x1FFF, 0x1FFF, true, "0x0002", 0x0002},
        {ZK301Row, 0x1FFF, 0x1BFF, true, "0x1234", 0x0002}, // shown, but the checksum itself is the sum
        {U83Row, 0x1FFF, 0x1BFF, true, "0x0002", 0x0002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row.model) + (c.readBack ? " read back" : ""));
        FakeChipHost host;
        host.readBack = c.readBack;
        auto chip = blankChip(c.row, host);
        programOf(*chip)[1] = 0x02;
        const auto option = optionOf(*chip);
        setWord(option, 0, c.word0);
        setWord(option, 1, c.word1);
        const auto put = [&](std::size_t i, std::uint8_t value) {
            if (i < option.size()) option[i] = value;
        };
        put(6, 0x12);
        put(8, c.row.id == ChipClassId::Chip_ZK302 ? 0x56 : 0x34);
        put(10, 0x78);
        chip->UpdateChecksums(c.readBack ? 1 : 0);
        EXPECT_EQ(host.field(Field::Rom), c.rom);
        EXPECT_EQ(chip->GetRomChecksum(), c.romChecksum);
    }
}

TEST(FlChecksums, ReadBackRulesNeedTheirBytes)
{
    FakeChipHost host;
    host.readBack = true;
    auto e53 = buildFl(E53Row, host, 4); // bytes 0..7: no byte 8
    e53->BlankBuffers();
    setWord(optionOf(*e53), 1, 0x1BFF);
    e53->UpdateChecksums(1);
    EXPECT_EQ(host.field(Field::Rom), "0x0000");
    auto zk302 = buildFl(ZK302Row, host, 5); // no byte 10
    zk302->BlankBuffers();
    setWord(optionOf(*zk302), 0, 0x1FDF);
    EXPECT_EQ(zk302->GetRomChecksum(), 0x0000);
}

// The E53 and U83 dialogs: the chip stages words 0 and 1 and writes back bytes 0..3 on OK.
TEST(FlOptionEdit, FixedDialogs)
{
    FakeChipHost host;
    auto e53 = buildFl(E53Row, host);
    e53->BlankBuffers();
    setWord(optionOf(*e53), 2, 0x0123);
    std::string text;
    host.chipDialogs.flConfig = [&](FlOptionWords& staged) {
        text = staged.wordsText();
        EXPECT_EQ(staged.title(), "E53  Option");
        FlConfigControls c = staged.configControls();
        c.security = true;
        c.oscillator = 5; // "ERIC Mode": bits 0..2 = 2
        staged.stage(c);
        return true;
    };
    e53->EditOptions();
    EXPECT_EQ(text, "1FFF 1FFF 0123 1FFF 1FFF ");
    EXPECT_EQ(wordsOf(optionOf(*e53), 5), (std::vector<std::uint16_t>{0x1FFA, 0x1FFD, 0x0123, 0x1FFF, 0x1FFF}));
    EXPECT_EQ(host.field(Field::Option), "0x0235");
    EXPECT_EQ(host.fakeView(ChipArea::Option).attachCount, 1);

    host.chipDialogs.flConfig = [](FlOptionWords& staged) {
        staged.stage(FlConfigControls{});
        return false;
    };
    e53->EditOptions();
    EXPECT_EQ(wordOf(optionOf(*e53), 0), 0x1FFA) << "cancel keeps the words";
    EXPECT_EQ(host.fakeView(ChipArea::Option).attachCount, 1);

    auto u83 = buildFl(U83Row, host);
    u83->BlankBuffers();
    host.chipDialogs.fl1123Config = [&](FlOptionWords& staged) {
        text = staged.wordsText();
        EXPECT_EQ(staged.title(), "U83 Option");
        Fl1123Controls c = staged.config1123Controls();
        c.protectedCode = true;
        staged.stage(c);
        return true;
    };
    u83->EditOptions();
    EXPECT_EQ(text, "3FFF 3FFF ");
    EXPECT_EQ(wordsOf(optionOf(*u83), 2), (std::vector<std::uint16_t>{0x3FFE, 0x3FFF}));
    EXPECT_EQ(host.chipDialogs.flConfigRuns, 2);
    EXPECT_EQ(host.chipDialogs.fl1123ConfigRuns, 1);
}

TEST(FlOptionEdit, TheE53TextShowsOnlyTheWordsThere)
{
    FakeChipHost host;
    auto e53 = buildFl(E53Row, host, 3);
    e53->BlankBuffers();
    std::string text;
    host.chipDialogs.flConfig = [&](FlOptionWords& staged) {
        text = staged.wordsText();
        return true;
    };
    e53->EditOptions();
    EXPECT_EQ(text, "1FFF 1FFF 1FFF ");

    auto tiny = buildFl(E53Row, host, 1);
    tiny->BlankBuffers();
    tiny->EditOptions();
    EXPECT_EQ(text, "1FFF FFFF ") << "a missing word 1 reads blank";
    EXPECT_EQ(wordsOf(tiny->GetOptionBuffer(), 2), (std::vector<std::uint16_t>{0x1FFF, 0x0000}))
        << "nothing is written past the option area";
}

TEST(FlOptionEdit, OptionList)
{
    const struct {
        FlModelRow row;
        std::vector<std::pair<int, int>> picks;
        std::string text;
        std::vector<std::uint16_t> words;
    } cases[] = {
        // "FOSC" = "455KHz IRC mode", "PROTECT" = "Code Protection ON"
        {ZK301Row, {{1, 0}, {0, 0}}, "00H: 1FF8 0FFE 1FFF 1FFF 1FFF ", {0x1FF8, 0x0FFE, 0x1FFF, 0x1FFF, 0x1FFF}},
        // "LVR Voltage" = "1.8V" on word 3; words 4 and 5 are not edited
        {ZK302Row, {{15, 3}, {0, 0}}, "00H: 1FDF 1FFF 1FFF 1FDF ",
         {0x1FDF, 0x1FFF, 0x1FFF, 0x1FDF, 0x1FFF, 0x1FFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.model);
        FakeChipHost host;
        auto chip = buildFl(c.row, host);
        chip->BlankBuffers();
        std::string text;
        host.chipDialogs.optionList = [&](BaseChip& edited, OptionWords& words) {
            FakeOptionListView view(words);
            for (const auto& [row, choice] : c.picks) {
                view.row = row;
                view.choice = choice;
                edited.OnOptionChanged(view, 0);
            }
            view.row = 3;
            view.choice = 1;
            edited.OnOptionChanged(view, 1); // opening or moving rows changes nothing
            text = view.wordsText;
            words = view.workingWords();
            return true;
        };
        chip->EditOptions();
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(wordsOf(optionOf(*chip), c.words.size()), c.words);
        EXPECT_EQ(host.fakeView(ChipArea::Option).attachCount, 1);
        EXPECT_FALSE(host.field(Field::Option).value_or("").empty());
    }
}

} // namespace
} // namespace tarvix::test
