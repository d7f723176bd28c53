// The SN family: the program tail, loading, blanking, steps, checksums and option editing.
#include "SnSupport.h"

#include "chips/families/sn/SnOptionWords.h"
#include "support/FakeFolder.h"
#include "support/FakeOptionViews.h"

namespace tarvix::test {
namespace {

using Field = IChipHost::Field;
using Label = IChipHost::Label;
using Bytes = std::vector<std::uint8_t>;

std::unique_ptr<BaseChip> blankSn(ChipClassId id, FakeChipHost& host, int romWords = 1024, int optionWords = 0)
{
    auto chip = buildSn(id, host, romWords, optionWords);
    chip->BlankBuffers();
    return chip;
}

TEST(SnChip, ModelsAsTheFactoryBuildsThem)
{
    const struct {
        ChipClassId id;
        const char* series;
        int fields;
    } cases[] = {
        {ChipClassId::Chip_SN2501B, "2501-Series", 0}, {ChipClassId::Chip_ZK704, "2501-Series", 0},
        {ChipClassId::Chip_SN2711B, "2711-Series", 0}, {ChipClassId::Chip_ZK701, "2711-Series", 0},
        {ChipClassId::Chip_SN2712, "", 0},             {ChipClassId::Chip_SN2602C, "", 0},
        {ChipClassId::Chip_SN2614, "", 0},             {ChipClassId::Chip_SN2722, "2722-Series", 0},
        {ChipClassId::Chip_ZK702, "2722-Series", 9},   {ChipClassId::Chip_ZK703, "2722-Series", 10},
        {ChipClassId::Chip_ZK705, "2722-Series", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(snModel(c.id).model);
        FakeChipHost host;
        auto chip = buildSn(c.id, host, 1024, 2);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->GetSeriesName(), c.series);
        EXPECT_EQ(chip->GetStepMask(), 0x78);
        EXPECT_EQ(chip->GetOptionFieldCount(), c.fields);
        EXPECT_EQ(chip->GetOptionsInRom(), c.fields != 0);
        if (c.fields != 0) {
            EXPECT_EQ(chip->GetOptionAddress(), 1021);
            EXPECT_EQ(chip->GetOptionByteCount(), 3);
        }
        // The option area is the program tail, except ZK701's own.
        const auto option = chip->GetOptionBuffer();
        if (c.id == ChipClassId::Chip_ZK701) {
            EXPECT_NE(option.data(), chip->GetRomBuffer().data() + 2040);
        } else {
            EXPECT_EQ(option.data(), chip->GetRomBuffer().data() + 2040);
            EXPECT_EQ(option.size(), 8u);
        }
    }
}

TEST(SnChip, BlankingAndTheMarker)
{
    const struct {
        ChipClassId id;
        int optionWords;
        Bytes tail;
    } cases[] = {
        {ChipClassId::Chip_SN2722, 0, {0xFF, 0xFF, 0xFF, 0xFF, 0x5A, 0xFA, 0xFF, 0xFF}},
        {ChipClassId::Chip_SN2722, 2, {0xFF, 0xFF, 0xFF, 0xFF, 0x5A, 0xFA, 0xFF, 0xFF}},
        {ChipClassId::Chip_SN2722, 3, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {ChipClassId::Chip_SN2722, 4, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {ChipClassId::Chip_SN2722, 6, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, // cut to the tail
        {ChipClassId::Chip_ZK701, 16, {0xFF, 0xFF, 0xFF, 0xFF, 0x5A, 0xFA, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(snModel(c.id).model) + " with " + std::to_string(c.optionWords) + " words");
        FakeChipHost host;
        auto chip = buildSn(c.id, host, 1024, c.optionWords);
        fillArea(chip->GetRomBuffer(), 0x00);
        fillArea(chip->GetEepromBuffer(), 0x33);
        chip->BlankBuffers();
        EXPECT_EQ(tailOf(*chip), c.tail);
        const auto program = programOf(*chip);
        EXPECT_TRUE(std::all_of(program.begin(), program.end() - 8, [](std::uint8_t b) { return b == 0xFF; }));
        EXPECT_EQ(optionOf(*chip).size(), std::min<std::size_t>(2 * static_cast<std::size_t>(c.optionWords),
                                                                c.id == ChipClassId::Chip_ZK701 ? 64 : 8));
        EXPECT_TRUE(std::ranges::all_of(optionOf(*chip), [](std::uint8_t b) { return b == 0xFF; }));
    }
}

// The tail holds at most 4 words: the option size is what it holds, so the area downloaded and
// the size in the parameter block are the tail's bytes, never padded.
TEST(SnChip, TheOptionSizeIsWhatTheTailHolds)
{
    const struct {
        ChipClassId id;
        int romWords;
        int optionWords;
        int reported;
    } cases[] = {
        {ChipClassId::Chip_SN2722, 1024, 2, 2},  {ChipClassId::Chip_SN2722, 1024, 4, 4},
        {ChipClassId::Chip_SN2722, 1024, 6, 4},  {ChipClassId::Chip_SN2501B, 1024, 40, 4},
        {ChipClassId::Chip_SN2722, 3, 2, 0},     {ChipClassId::Chip_ZK701, 1024, 16, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(snModel(c.id).model) + " " + std::to_string(c.romWords) + "/"
                     + std::to_string(c.optionWords));
        FakeChipHost host;
        auto chip = buildSn(c.id, host, c.romWords, c.optionWords);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->GetOptionSize(), c.reported);
        EXPECT_EQ(chip->GetOptionByteSize(), 2 * c.reported);
        EXPECT_LE(static_cast<std::size_t>(chip->GetOptionByteSize()), chip->GetOptionBuffer().size());
        EXPECT_EQ(optionOf(*chip).size(), static_cast<std::size_t>(2 * c.reported));
    }
}

TEST(SnChip, StepsFollowByteLMinus2)
{
    FakeChipHost host;
    auto chip = blankSn(ChipClassId::Chip_SN2501B, host);
    EXPECT_EQ(chip->GetSteps(), 0x30);
    for (const auto& [value, steps] : {std::pair{0xFD, 0xB0}, std::pair{0xFF, 0x30}, std::pair{0x02, 0x30}}) {
        programOf(*chip)[2046] = static_cast<std::uint8_t>(value);
        EXPECT_EQ(chip->GetSteps(), steps) << std::hex << value;
    }
    programOf(*chip)[2047] = 0x00;
    programOf(*chip)[2046] = 0xFF;
    EXPECT_EQ(chip->GetSteps(), 0x30) << "byte L - 1 does not count";
}

// R and P for each rule on a blank and an all-zero 1024-word program.
TEST(SnChecksums, RulesOnFixturePrograms)
{
    const struct {
        ChipClassId id;
        std::uint8_t fill;
        std::uint16_t rom, protectedSum;
    } cases[] = {
        {ChipClassId::Chip_SN2722, 0xFF, 0xF756, 0xFC00}, {ChipClassId::Chip_SN2711B, 0xFF, 0xF756, 0xFC00},
        {ChipClassId::Chip_SN2722, 0x00, 0x0100, 0x0100}, {ChipClassId::Chip_ZK701, 0x00, 0x0100, 0x0100},
        {ChipClassId::Chip_SN2711B, 0x00, 0x02A0, 0x02A0}, {ChipClassId::Chip_ZK705, 0x00, 0x02A0, 0x02A0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(snModel(c.id).model) + (c.fill ? " blank" : " zero"));
        FakeChipHost host;
        auto chip = buildSn(c.id, host);
        auto& sn = dynamic_cast<SNChip&>(*chip);
        if (c.fill == 0xFF)
            chip->BlankBuffers();
        else
            fillArea(programOf(*chip), 0x00);
        const Bytes before = tailOf(*chip);
        EXPECT_EQ(chip->GetRomChecksum(), c.rom);
        EXPECT_EQ(sn.GetProtectedChecksum(), c.protectedSum);
        EXPECT_EQ(tailOf(*chip), before) << "the buffer is not changed";
    }
}

TEST(SnChecksums, CorrectionsReplaceTheTailBytes)
{
    FakeChipHost host;
    auto r1 = buildSn(ChipClassId::Chip_SN2501B, host);
    auto r2 = buildSn(ChipClassId::Chip_SN2711B, host);
    for (auto* chip : {r1.get(), r2.get()}) {
        fillArea(programOf(*chip), 0x00);
        programOf(*chip)[2042] = 0x12; // L - 6 counts as 0xFF
        programOf(*chip)[2043] = 0x02; // L - 5 with bit 0 (R2: with 0xE1)
        programOf(*chip)[2047] = 0x01; // L - 1 (R2: with 0xC0)
    }
    EXPECT_EQ(r1->GetRomChecksum(), 0xFF + 0x03 + 0x01);
    EXPECT_EQ(r2->GetRomChecksum(), 0xFF + 0xE3 + 0xC1);
    EXPECT_EQ(dynamic_cast<SNChip&>(*r2).GetProtectedChecksum(), 0xFF + 0xE3 + 0xC1);
}

TEST(SnChecksums, DisplayShowsTheProtectedChecksumBesideItsLabel)
{
    const struct {
        int optionWords;
        const char* option;
        const char* crc;
    } cases[] = {{0, "0xFC00", "0x8813"}, {2, "0x03FC", "0x8813"}, {4, "0x07F8", "0x5503"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.optionWords);
        FakeChipHost host;
        auto chip = blankSn(ChipClassId::Chip_SN2722, host, 1024, c.optionWords);
        chip->UpdateChecksums(0);
        EXPECT_EQ(host.labels[Label::OptionArea], "保密区");
        EXPECT_EQ(host.field(Field::Rom), c.optionWords == 4 ? "0xF800" : "0xF756");
        EXPECT_EQ(host.field(Field::Option), c.option) << "the option-area sum replaces it for an option area";
        EXPECT_EQ(host.field(Field::Crc), c.crc);
    }
}

// The image CRC the programmer is sent continues over the chip's own option buffer, which the
// tail models never write, not over the tail.
TEST(SnChecksums, TheImageCrcChainsOverTheOwnOptionBuffer)
{
    FakeChipHost host;
    auto chip = blankSn(ChipClassId::Chip_SN2722, host, 1024, 4);
    EXPECT_EQ(chip->GetRomCrc(0), 0x01745503u);
    EXPECT_EQ(chip->GetImageCrc(), 0x12B8D4B9u);
    auto noOption = blankSn(ChipClassId::Chip_SN2722, host, 1024, 0);
    EXPECT_EQ(noOption->GetImageCrc(), 0x70A38813u);
}

TEST(SnChecksums, ZK701ShowsTheChecksumAProtectedChipReports)
{
    FakeChipHost host;
    auto zk701 = blankSn(ChipClassId::Chip_ZK701, host, 1024, 16);
    const auto option = optionOf(*zk701);
    option[28] = 0x34;
    option[29] = 0x12;
    option[30] = 0x02;
    zk701->UpdateChecksums(1);
    EXPECT_EQ(host.field(Field::Rom), "0x1234");
    EXPECT_EQ(host.field(Field::Option), std::nullopt) << "left as it is";
    EXPECT_TRUE(host.labels.empty());
    zk701->UpdateChecksums(0);
    EXPECT_EQ(host.field(Field::Rom), "0xF756");
    option[30] = 0xFD;
    zk701->UpdateChecksums(1);
    EXPECT_EQ(host.field(Field::Rom), "0xF756");
    EXPECT_EQ(zk701->GetOptionChecksum(), 0);

    // Without option bytes 28..30 the chip counts as unprotected.
    FakeChipHost small;
    auto noOptions = blankSn(ChipClassId::Chip_ZK701, small, 1024, 0);
    noOptions->UpdateChecksums(1);
    EXPECT_EQ(small.field(Field::Rom), "0xF756");
}

// head bytes of 0xEE, then program bytes i mod 256.
std::string sn8(std::size_t program, std::size_t head = 256)
{
    std::string bytes(head, '\xEE');
    for (std::size_t i = 0; i < program; ++i)
        bytes += static_cast<char>(i % 256);
    return bytes;
}

TEST(SnLoad, ImagesOfExactlyTheirLength)
{
    const struct {
        const char* name;
        std::string bytes;
        int result;
    } cases[] = {
        {"img.sn8", sn8(2048), 1},  {"IMG.SN8", sn8(2048), 1}, {"short.sn8", sn8(2047), -1},
        {"long.sn8", sn8(2049), -1}, {"img.bin", sn8(2048), 1},  {"noextension", sn8(2048), 1},
    };
    FakeFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeChipHost host;
        auto chip = buildSn(ChipClassId::Chip_ZK701, host, 1024, 16);
        fillArea(programOf(*chip), 0x42);
        fillArea(optionOf(*chip), 0x24);
        host.setField(Field::Rom, "0x1234");
        EXPECT_EQ(chip->LoadImageFile(folder.write(c.name, c.bytes)), c.result);
        const auto program = programOf(*chip);
        if (c.result == 1) {
            for (std::size_t i = 0; i < program.size(); ++i)
                ASSERT_EQ(program[i], i % 256) << i;
            EXPECT_EQ(host.field(Field::Rom), "0xFC05");
            EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 1);
        } else {
            EXPECT_TRUE(std::ranges::all_of(program, [](std::uint8_t b) { return b == 0x42; }));
            EXPECT_EQ(host.field(Field::Rom), "0x1234");
        }
        EXPECT_TRUE(std::ranges::all_of(optionOf(*chip), [](std::uint8_t b) { return b == 0x24; }))
            << "the load does not blank";
    }
    FakeChipHost host;
    auto chip = buildSn(ChipClassId::Chip_SN2722, host);
    EXPECT_EQ(chip->LoadImageFile(folder.path() / "missing.sn8"), 0);
}

TEST(SnLoad, ZK704WarnsOfTheP11OpenDrain)
{
    FakeFolder folder;
    std::string on = sn8(2048);
    on.back() = '\x80';
    std::string off = sn8(2048);
    off.back() = '\x7F';
    const struct {
        const char* name;
        int romWords;
        std::string bytes;
        bool warned;
    } cases[] = {
        {"on.sn8", 1024, on, true},
        {"off.sn8", 1024, off, false},
        {"refused.sn8", 1024, on.substr(1), false}, // after a refused load nothing is tested
        {"small.sn8", 512, sn8(1024), false},       // no byte 2047
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeChipHost host;
        auto zk704 = buildSn(ChipClassId::Chip_ZK704, host, c.romWords);
        fillArea(programOf(*zk704), 0xFF);
        const int result = zk704->LoadImageFile(folder.write(c.name, c.bytes));
        EXPECT_EQ(result, c.name == std::string("refused.sn8") ? -1 : 1);
        ASSERT_EQ(host.boxes.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(host.boxes[0].text, "检测到P11开漏输出功能已开启，\r\n若无需此功能请在选项配置中关闭！");
            EXPECT_EQ(host.boxes[0].caption, "提示！");
            EXPECT_EQ(host.boxes[0].buttons, kMessageOk);
        }
    }
}

// The dialog models read A and B high byte first and write them back on OK only.
TEST(SnOptionEdit, DialogWordsGoBackIntoTheTail)
{
    FakeChipHost host;
    auto chip = blankSn(ChipClassId::Chip_SN2711B, host);
    const auto program = programOf(*chip);
    program[2042] = 0x0A; // B
    program[2043] = 0xBC;
    program[2046] = 0x12; // A
    program[2047] = 0x34;
    std::string text;
    host.chipDialogs.snConfig = [&](SnOptionWords& staged) {
        EXPECT_EQ(staged.wordA(), 0x1234);
        EXPECT_EQ(staged.wordB(), 0x0ABC);
        EXPECT_EQ(staged.layout().title, "SN2711B  Option");
        SnControls c = staged.controls();
        EXPECT_TRUE(c.security);
        c.security = false;
        staged.stage(c);
        text = staged.wordsText();
        return true;
    };
    chip->EditOptions();
    // The watchdog value 2 shows "Always_On" and becomes 0; Fcpu 5 shows "Fhosc/16" and becomes 7.
    EXPECT_EQ(text, "FFFF 0ABC FA5A 103E");
    EXPECT_EQ(tailOf(*chip), (Bytes{0xFF, 0xFF, 0x0A, 0xBC, 0x5A, 0xFA, 0x10, 0x3E}));
    EXPECT_EQ(host.field(Field::Option), "0xFB0E") << "P2 of the new tail";
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 1);

    host.chipDialogs.snConfig = [](SnOptionWords& staged) {
        staged.stage(SnControls{});
        return false;
    };
    chip->EditOptions();
    EXPECT_EQ(tailOf(*chip), (Bytes{0xFF, 0xFF, 0x0A, 0xBC, 0x5A, 0xFA, 0x10, 0x3E})) << "cancel writes nothing";
    EXPECT_EQ(host.chipDialogs.snConfigRuns, 2);
}

TEST(SnOptionEdit, ZK702AndZK703EditTheLastThreeWords)
{
    const struct {
        ChipClassId id;
        const char* security;
    } cases[] = {{ChipClassId::Chip_ZK702, "Enable"}, {ChipClassId::Chip_ZK703, "Disable"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(snModel(c.id).model);
        FakeChipHost host;
        auto chip = blankSn(c.id, host, 1024, 2);
        std::string opened;
        std::string text;
        host.chipDialogs.optionList = [&](BaseChip& edited, OptionWords& words) {
            FakeOptionListView view(words);
            opened = optionListWordsText(words.bytes(), 3, true);
            EXPECT_EQ(edited.GetOptionFields()[1].choices[0].text, c.security);
            for (const auto& [row, choice] : {std::pair{1, 0}, std::pair{8, 0}}) {
                view.row = row;
                view.choice = choice;
                edited.OnOptionChanged(view, 0);
            }
            text = view.wordsText;
            words = view.workingWords();
            return true;
        };
        chip->EditOptions();
        EXPECT_EQ(opened, "00H: FFFF FA5A FFFF ");
        EXPECT_EQ(text, "00H: FBFF FA5A FFFD ");
        // Native order: Security is bit 1 of byte L - 2.
        EXPECT_EQ(tailOf(*chip), (Bytes{0xFF, 0xFF, 0xFF, 0xFB, 0x5A, 0xFA, 0xFD, 0xFF}));
        EXPECT_EQ(chip->GetSteps(), 0xB0);
        EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 1);
        EXPECT_EQ(host.field(Field::Rom), "0xF750");
    }
}

} // namespace
} // namespace tarvix::test
