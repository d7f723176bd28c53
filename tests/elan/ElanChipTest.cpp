// The ELAN family: blanking, the ".cds" reader, the steps word, the checksum rules and the
// write-back of edited option words.
#include "ElanSupport.h"

#include "support/SampleChips.h"

#include <set>
#include <string>

namespace tarvix::test {
namespace {

using Field = IChipHost::Field;
using elan::Dialog;

constexpr int ZK204 = 1, ZK201 = 2, ZK201b = 3, ZK202 = 4, ZK203 = 5, ELAN = 6;

// The sample image for a chip of 16 words: words 0x1001..0x1010.
std::string cdsSample(int count = 16, int words = 16)
{
    std::string bytes = {static_cast<char>(count & 0xFF), static_cast<char>(count >> 8)};
    for (int i = 1; i <= words; ++i) {
        bytes += static_cast<char>(i);
        bytes += '\x10';
    }
    return bytes;
}

TEST(ElanChip, TypeCodesBuildTheirClassesWithTheFamilySteps)
{
    const struct {
        int type;
        Dialog dialog;
        int block;
        int minimumOption;
    } cases[] = {
        {ZK204, Dialog::Elan468, 0, 10}, {ZK201, Dialog::Elan520, 0, 10}, {ZK201b, Dialog::Elan520, 0, 10},
        {ZK202, Dialog::Elan372, 0, 10}, {ZK203, Dialog::Elan372, 20, 36}, {ELAN, Dialog::Elan372, 0, 10},
        {0, Dialog::Elan372, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        FakeChipHost host;
        auto chip = buildElan(host, c.type, 16, 2);
        ASSERT_NE(chip, nullptr);
        const auto& elan = dynamic_cast<const ELANChip&>(*chip);
        EXPECT_EQ(elan.traits().dialog, c.dialog);
        EXPECT_EQ(elan.traits().blockOffset, c.block);
        EXPECT_EQ(chip->GetOptionWordCount(), 5);
        EXPECT_EQ(chip->GetStepMask(), 0x3A);
        EXPECT_EQ(chip->GetOptionSize(), 2) << "the visible size stays the row's";
        EXPECT_GE(chip->GetOptionBuffer().size(), static_cast<std::size_t>(c.minimumOption));
    }
}

// The bundled types give every class the option bytes its rules read.
TEST(ElanChip, EveryClassHasASampleRowLargeEnough)
{
    ChipRegistry registry;
    RegisterElanChips(registry);
    std::set<ChipClassId> seen;
    forEachSampleChip(registry, [&](const TypeRow&, ChipClassId id, BaseChip& chip, const FakeChipHost& host) {
        EXPECT_TRUE(host.log.empty()) << host.log.front();
        EXPECT_GE(chip.GetOptionByteSize(), dynamic_cast<const ELANChip&>(chip).traits().minimums.optionBytes);
        seen.insert(id);
    });
    EXPECT_EQ(seen.size(), 5u);
}

TEST(ElanChip, BlankingErasesTheWordsAndPresetsEachClassesBlock)
{
    FakeChipHost host;
    auto elan = buildElan(host, ELAN);
    elan->BlankBuffers();
    EXPECT_EQ(bytesOf(optionOf(*elan)),
              (std::vector<std::uint8_t>{0xFF, 0x1F, 0xFF, 0x1F, 0xFF, 0x16, 0xFF, 0x1F, 0xFF, 0x1F}));
    for (std::size_t i = 0; i < programOf(*elan).size(); i += 2)
        ASSERT_EQ(programOf(*elan)[i] | programOf(*elan)[i + 1] << 8, 0x1FFF) << i;
    EXPECT_EQ(elan->GetSteps(), 0x32) << "bits 0..2 of byte 0 are 111: no lock step";

    auto zk201 = buildElan(host, ZK201);
    zk201->BlankBuffers();
    EXPECT_EQ(optionWord(*zk201, 0), 0x18FB);
    EXPECT_EQ(optionWord(*zk201, 1), 0x1FBF);
    EXPECT_EQ(optionWord(*zk201, 2), 0x1FFF);
    EXPECT_EQ(zk201->GetSteps(), 0xB2) << "bits 011: the lock step is set";

    auto zk202 = buildElan(host, ZK202);
    zk202->BlankBuffers();
    EXPECT_EQ(optionWord(*zk202, 2), 0x16FF);

    auto zk204 = buildElan(host, ZK204);
    zk204->BlankBuffers();
    for (int w = 0; w < 5; ++w)
        EXPECT_EQ(optionWord(*zk204, w), 0x1FFF);

    auto zk203 = buildElan(host, ZK203, 16, 18);
    zk203->BlankBuffers();
    for (int w = 0; w < 18; ++w)
        EXPECT_EQ(optionWord(*zk203, w), w == 12 ? 0x16FF : 0x1FFF) << w;
}

TEST(ElanChip, EveryClassTestsOptionByteZeroForTheLockStep)
{
    FakeChipHost host;
    auto zk203 = buildElan(host, ZK203, 16, 18);
    zk203->BlankBuffers();
    optionOf(*zk203)[20] = 0xF8; // its own block says protected
    EXPECT_EQ(zk203->GetSteps(), 0x32);
    optionOf(*zk203)[0] = 0xFD;
    EXPECT_EQ(zk203->GetSteps(), 0xB2);
    zk203->SetSteps(0xBA);
    optionOf(*zk203)[0] = 0xFF;
    EXPECT_EQ(zk203->GetSteps(), 0x3A);
}

TEST(ElanChip, OptionChecksumsOfEachRule)
{
    const struct {
        int type;
        int optionWords;
        std::uint16_t blank;
        std::uint16_t cleared; // block bytes 0..5 all 0
    } cases[] = {
        {ZK204, 5, 0x596, 0x23C},
        {ZK201, 5, 0x54B, 0x23C},
        {ZK202, 5, 0x58D, 0x23C + 0x80 + 0x1F},
        {ZK203, 18, 0x58D, 0x23C + 0x80 + 0x1F},
        {ELAN, 5, 0x58D, 0xFF + 0x1F + 0xFF + 0x1F}, // the plain sum of the area's bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        FakeChipHost host;
        auto chip = buildElan(host, c.type, 16, c.optionWords);
        chip->BlankBuffers();
        EXPECT_EQ(chip->GetOptionChecksum(), c.blank);
        const int block = dynamic_cast<const ELANChip&>(*chip).traits().blockOffset;
        std::fill_n(chip->GetOptionBuffer().begin() + block, 6, 0x00);
        EXPECT_EQ(chip->GetOptionChecksum(), c.cleared);
    }
}

using ElanLoad = ChipLoadTest;

TEST_F(ElanLoad, TheSampleImageLoadsAndShowsItsChecksums)
{
    auto elan = buildElan(host, ELAN);
    host.mode = 1;
    EXPECT_EQ(elan->LoadImageFile(folder.write("sample.cds", cdsSample() + "trailing bytes")), 1);

    const auto program = programOf(*elan);
    EXPECT_EQ(program[0], 0x01);
    EXPECT_EQ(program[1], 0x10);
    EXPECT_EQ(program[31], 0x10);
    EXPECT_EQ(optionWord(*elan, 2), 0x16FF) << "options come from blanking, never from the file";
    EXPECT_EQ(host.field(Field::Rom), "0x0188");
    EXPECT_EQ(host.field(Field::Total), "0x0088");
    EXPECT_EQ(host.field(Field::Option), "0x058D");
    EXPECT_EQ(host.field(Field::Crc), "0x375C");
    EXPECT_EQ(host.fakeView(ChipArea::Program).attachCount, 1);
    EXPECT_EQ(elan->GetImageCrc(), 0x9973FF86u);
    EXPECT_TRUE(host.boxes.empty());

    auto upper = buildElan(host, ZK201);
    EXPECT_EQ(upper->LoadImageFile(folder.write("SAMPLE.CDS", cdsSample())), 1);
}

// Refused after blanking: the areas stay blank and nothing is refreshed.
TEST_F(ElanLoad, AWrongCountOrAShortFileGivesMinusOne)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"count ROM_Size + 1", cdsSample(17, 17)},
        {"count 0", cdsSample(0, 16)},
        {"one word short", cdsSample(16, 15)},
        {"one byte short", cdsSample().substr(0, 33)},
        {"one byte", std::string(1, '\x10')},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeChipHost fresh;
        auto elan = buildElan(fresh, ELAN);
        fillArea(programOf(*elan), 0x5A);
        EXPECT_EQ(elan->LoadImageFile(folder.write("bad.cds", c.bytes)), -1);
        for (std::size_t i = 0; i < programOf(*elan).size(); i += 2)
            ASSERT_EQ(programOf(*elan)[i] | programOf(*elan)[i + 1] << 8, 0x1FFF) << i;
        EXPECT_EQ(optionWord(*elan, 2), 0x16FF);
        EXPECT_TRUE(fresh.fields.empty());
        EXPECT_EQ(fresh.fakeView(ChipArea::Program).attachCount, 0);
    }
}

TEST_F(ElanLoad, AnUnreadableFileChangesNothing)
{
    auto elan = buildElan(host, ELAN);
    fillArea(programOf(*elan), 0x5A);
    EXPECT_EQ(elan->LoadImageFile(folder.path() / "missing.cds"), 0);
    EXPECT_EQ(elan->LoadImageFile(folder.path()), 0) << "a folder";
    EXPECT_EQ(bytesOf(programOf(*elan)), std::vector<std::uint8_t>(32, 0x5A));
    EXPECT_TRUE(host.fields.empty());
}

// A protected chip read back reports its checksum in the option area.
TEST(ElanChecksums, AProtectedReadBackShowsTheStoredChecksum)
{
    FakeChipHost host;
    auto elan = buildElan(host, ELAN);
    elan->BlankBuffers();
    optionOf(*elan)[0] = 0xF8;
    optionOf(*elan)[6] = 0xCD;
    optionOf(*elan)[8] = 0xAB;
    const std::uint16_t sum = elan->GetRomChecksum();
    EXPECT_EQ(sum, 16 * (0xFF + 0x1F));

    host.readBack = true;
    host.fields[Field::Total] = "kept";
    elan->UpdateChecksums(1);
    EXPECT_EQ(host.field(Field::Rom), "0xABCD");
    EXPECT_EQ(host.field(Field::Total), "kept");
    EXPECT_EQ(elan->GetRomChecksum(), 0xABCD);

    // A later refresh without the read-back argument shows the checksum rule and the word sum.
    elan->UpdateChecksums(0);
    EXPECT_EQ(host.field(Field::Rom), "0xABCD");
    EXPECT_EQ(host.field(Field::Total), "0xFFF0");

    // Unprotected: the sums, read back or not.
    optionOf(*elan)[0] = 0xFF;
    elan->UpdateChecksums(1);
    EXPECT_EQ(host.field(Field::Rom), ChecksumText(sum));
    EXPECT_EQ(host.field(Field::Total), "0xFFF0");
}

TEST(ElanChecksums, ZK201CountsItsOwnBlankProtectionAsProtected)
{
    FakeChipHost host;
    auto zk201 = buildElan(host, ZK201);
    zk201->BlankBuffers();
    host.readBack = true;
    EXPECT_EQ(zk201->GetRomChecksum(), 0xFFFF);
    zk201->UpdateChecksums(1);
    EXPECT_EQ(host.field(Field::Rom), "0xFFFF");
}

TEST(ElanChecksums, ZK203ReadsItsStoredChecksumAtBytes32And34)
{
    FakeChipHost host;
    auto zk203 = buildElan(host, ZK203, 16, 18);
    zk203->BlankBuffers();
    optionOf(*zk203)[32] = 0x34;
    optionOf(*zk203)[34] = 0x12;
    const std::uint16_t sum = zk203->GetRomChecksum();
    host.readBack = true;
    EXPECT_EQ(zk203->GetRomChecksum(), sum) << "bits 0..2 of byte 20 are not all 0";

    optionOf(*zk203)[20] = 0xF8;
    EXPECT_EQ(zk203->GetRomChecksum(), 0x1234);
    zk203->UpdateChecksums(1);
    EXPECT_EQ(host.field(Field::Rom), "0x1234");
    EXPECT_EQ(host.field(Field::Total), "0xFFF0") << "the word sum is always shown";
    host.readBack = false;
    EXPECT_EQ(zk203->GetRomChecksum(), sum);
}

class ElanEdit : public ::testing::Test {
protected:
    // Runs EditOptions with a script that stages through the dialog's own controls.
    void edit(BaseChip& chip, std::function<void(ElanOptionWords&)> script, bool confirm = true)
    {
        host.chipDialogs.elan = [&, script, confirm](ElanOptionWords& words) {
            opened = words.wordsText();
            title = words.title();
            typeCode = words.typeCode();
            script(words);
            return confirm;
        };
        chip.EditOptions();
    }

    FakeChipHost host;
    std::string opened;
    std::string title;
    int typeCode = 0;
};

TEST_F(ElanEdit, OkWritesWordsZeroToTwoAndRefreshes)
{
    auto elan = buildElan(host, ELAN, 16, 5, "EM78P372");
    elan->BlankBuffers();
    edit(*elan, [](ElanOptionWords& words) {
        Elan372Controls c = words.controls372();
        c.selection[0] = 0;  // Protected ON
        c.selection[15] = 2; // Customer ID 2
        c.selection[9] = 1;  // OSC ERC2
        words.stage(c);
    });
    EXPECT_EQ(host.chipDialogs.elanRuns, std::vector<Dialog>{Dialog::Elan372});
    EXPECT_EQ(opened, "1FFF 1FFF 16FF 1FFF 1FFF ");
    EXPECT_EQ(title, "EM78P372  Option");
    EXPECT_EQ(typeCode, ELAN);
    EXPECT_EQ(optionWord(*elan, 0), 0x1FF8);
    EXPECT_EQ(optionWord(*elan, 1), 0x1FE3);
    EXPECT_EQ(optionWord(*elan, 2), 0x16FA);
    EXPECT_EQ(optionWord(*elan, 3), 0x1FFF);
    EXPECT_EQ(elan->GetSteps(), 0xB2);
    EXPECT_EQ(host.field(Field::Option), ChecksumText(elan->GetOptionChecksum()));
    EXPECT_EQ(host.fakeView(ChipArea::Option).attachCount, 1);
}

TEST_F(ElanEdit, CancelWritesNothing)
{
    auto zk201 = buildElan(host, ZK201);
    zk201->BlankBuffers();
    const auto before = bytesOf(zk201->GetOptionBuffer());
    edit(
        *zk201,
        [](ElanOptionWords& words) {
            Elan520Controls c = words.controls520();
            c.protect = true;
            words.stage(c);
        },
        false);
    EXPECT_EQ(host.chipDialogs.elanRuns, std::vector<Dialog>{Dialog::Elan520});
    EXPECT_EQ(bytesOf(zk201->GetOptionBuffer()), before);
    EXPECT_TRUE(host.fields.empty());
    EXPECT_EQ(host.fakeView(ChipArea::Option).attachCount, 0);
}

TEST_F(ElanEdit, ZK203EditsTheBlockAtByteTwenty)
{
    auto zk203 = buildElan(host, ZK203, 16, 18);
    zk203->BlankBuffers();
    setOptionWord(*zk203, 13, 0x0AAA);
    edit(*zk203, [](ElanOptionWords& words) {
        Elan372Controls c = words.controls372();
        c.selection[0] = 0;
        words.stage(c);
    });
    EXPECT_EQ(opened, "1FFF 1FFF 16FF 0AAA 1FFF ") << "words 3 and 4 of its block are area words 13 and 14";
    EXPECT_EQ(optionWord(*zk203, 10), 0x1FF8);
    EXPECT_EQ(optionWord(*zk203, 0), 0x1FFF);
    EXPECT_EQ(optionWord(*zk203, 12), 0x16FF);
}

TEST_F(ElanEdit, ZK204ShowsButNeverWritesWordsOneToFour)
{
    auto zk204 = buildElan(host, ZK204);
    zk204->BlankBuffers();
    setOptionWord(*zk204, 1, 0x1234);
    setOptionWord(*zk204, 2, 0x0BCD);
    edit(*zk204, [](ElanOptionWords& words) {
        Elan468Controls c = words.controls468();
        c.protect = true;
        c.mainOscillator = 2;
        words.stage(c);
    });
    EXPECT_EQ(host.chipDialogs.elanRuns, std::vector<Dialog>{Dialog::Elan468});
    EXPECT_EQ(opened, "1FFF 1234 0BCD 1FFF 1FFF ");
    EXPECT_EQ(optionWord(*zk204, 0), 0x1FC8);
    EXPECT_EQ(optionWord(*zk204, 1), 0x1234);
    EXPECT_EQ(optionWord(*zk204, 2), 0x0BCD);
}

} // namespace
} // namespace tarvix::test
