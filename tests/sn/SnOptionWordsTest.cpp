// The SN option dialog's preparation and exchange, without widgets.
#include "chips/families/sn/SnOptionWords.h"

#include <gtest/gtest.h>

namespace tarvix {
namespace {

using namespace sn;
using Items = std::vector<std::string_view>;

TEST(SnDialogLayout, EachModelPreparesTheDialog)
{
    const Items five{"Fhosc/1", "Fhosc/2", "Fhosc/4", "Fhosc/8", "Fhosc/16"};
    const Items eight{"Fhosc/1", "Fhosc/2", "Fhosc/4", "Fhosc/8", "Fhosc/16", "Fhosc/32", "Fhosc/64", "Fhosc/128"};
    const Items three{"Fhosc/4", "Fhosc/8", "Fhosc/16"};
    const Items allLvd{"LVD_MAX", "LVD_H", "LVD_M", "LVD_L"};
    const Items lvd{"LVD_H", "LVD_M", "LVD_L"};
    const struct {
        const char* model;
        const ModelTraits& traits;
        std::string_view resetPin;
        Items fcpu;
        std::string_view highClock1;
        Items lvd;
        std::string_view box1080; // "" hidden
        bool box1130;
        std::string_view label1176; // "" hidden
        Items list1087;
    } cases[] = {
        {"SN2501B", SN2501BTraits, "P11", five, "IHRC_RTC", lvd, "", false, "", {}},
        {"ZK704", ZK704Traits, "P11", five, "IHRC_RTC", lvd, "", false, "P11 OpenDrain", {"Disable", "Enable"}},
        {"SN2711B", SN2711BTraits, "P04", five, "IHRC_16M", lvd, "", false, "", {}},
        {"ZK701", ZK701Traits, "P04", five, "IHRC_16M", lvd, "P54 Big Drive", true, "", {}},
        {"SN2712", SN2712Traits, "P01", eight, "IHRC_RTC", allLvd, "Low_Power", false, "", {}},
        {"SN2602C", SN2602CTraits, "P15", eight, "IHRC_RTC", allLvd, "Low_Power", false, "P5_Sink", {"40mA", "15mA"}},
        {"SN2614", SN2614Traits, "P02", three, "IHRC_RTC", lvd, "", false, "", {}},
        {"SN2722", SN2722Traits, "P03", three, "IHRC_16M", lvd, "", false, "", {}},
        {"ZK705", ZK705Traits, "P03", three, "IHRC_16M", lvd, "", false, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        const SnDialogLayout l = SnOptionWords(c.traits, c.model, 0xFFFF, 0xFFFF).layout();
        EXPECT_EQ(l.title, std::string(c.model) + "  Option");
        EXPECT_EQ(l.resetPin, c.resetPin);
        EXPECT_EQ(l.fcpu, c.fcpu);
        EXPECT_EQ(l.highClock.size(), 8u);
        EXPECT_EQ(l.highClock[1], c.highClock1);
        EXPECT_EQ(l.watchdog, (Items{"Always_On", "Enable", "Disable"}));
        EXPECT_EQ(l.lvd, c.lvd);
        EXPECT_EQ(l.showBox1080, !c.box1080.empty());
        if (l.showBox1080) {
            EXPECT_EQ(l.box1080, c.box1080);
        }
        EXPECT_EQ(l.showBox1130, c.box1130);
        if (c.box1130) {
            EXPECT_EQ(l.box1130, "P53 Big Drive");
        }
        EXPECT_EQ(l.showList1087, !c.label1176.empty());
        if (l.showList1087) {
            EXPECT_EQ(l.label1176, c.label1176);
            EXPECT_EQ(l.list1087, c.list1087);
        }
    }
}

TEST(SnExchange, BlankWords)
{
    const SnOptionWords words(SN2722Traits, "SN2722", 0xFFFF, 0xFFFF);
    const SnControls c = words.controls();
    EXPECT_EQ(words.wordsText(), "FFFF FFFF FA5A FFFF");
    EXPECT_EQ(c.watchdog, 0) << "bits 8..11 = 15 show Always_On";
    EXPECT_EQ(words.layout().fcpu[static_cast<std::size_t>(c.fcpu)], "Fhosc/16");
    EXPECT_EQ(words.layout().lvd[static_cast<std::size_t>(c.lvd)], "LVD_L");
    EXPECT_EQ(c.highClock, 7);
    EXPECT_EQ(c.resetPin, 1);
    EXPECT_FALSE(c.security);
    EXPECT_TRUE(c.noiseFilter);
}

// Staging what the words show keeps them, except where the dialog normalises.
TEST(SnExchange, StagingWhatIsShown)
{
    const struct {
        const char* name;
        const ModelTraits& traits;
        std::uint16_t a, b;
        std::uint16_t stagedA, stagedB;
    } cases[] = {
        {"watchdog 15 becomes 0", SN2722Traits, 0xFFFF, 0xFFFF, 0xF0FF, 0xFFFF},
        {"Fcpu3 stored 2 becomes 3", SN2614Traits, 0x0008, 0x0000, 0x000C, 0x0000},
        {"Fcpu5 4..6 become 7", SN2501BTraits, 0x0010, 0x0200, 0x001C, 0x0200},
        {"Fcpu8 keeps its value", SN2712Traits, 0x0014, 0x0000, 0x0014, 0x0000},
        {"no LVD entry writes 0", SN2722Traits, 0x0000, 0x0000, 0x0000, 0x0000},
        {"LVD_MAX kept", SN2602CTraits, 0x4000, 0x1000, 0x4000, 0x1000},
        {"P11", ZK704Traits, 0x8000, 0x0000, 0x8000, 0x0000},
        {"big drive and Security high", ZK701Traits, 0xC002, 0x0000, 0xC002, 0x0000},
        {"watchdog 5", SN2711BTraits, 0x0502, 0x0A00, 0x0502, 0x0A00},
        {"watchdog 10", SN2711BTraits, 0x0A02, 0x0000, 0x0A02, 0x0000},
        {"bits no control names", SN2712Traits, 0x2000, 0xF9FF, 0x2000, 0xF9FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SnOptionWords words(c.traits, "M", c.a, c.b);
        words.stage(words.controls());
        EXPECT_EQ(words.wordA(), c.stagedA);
        EXPECT_EQ(words.wordB(), c.stagedB);
    }
}

TEST(SnExchange, ControlsWriteTheirBits)
{
    SnOptionWords sn2501b(SN2501BTraits, "SN2501B", 0x0000, 0x0000);
    SnControls c = sn2501b.controls();
    c.fcpu = 4; // "Fhosc/16"
    c.watchdog = 2;
    c.highClock = 6;
    c.resetPin = 1;
    c.security = false;
    c.noiseFilter = true;
    c.lvd = 2; // "LVD_L" = 3
    sn2501b.stage(c);
    EXPECT_EQ(sn2501b.wordA(), 0x1ADF);
    EXPECT_EQ(sn2501b.wordB(), 0x0600);
    EXPECT_EQ(sn2501b.wordsText(), "FFFF 0600 FA5A 1ADF");

    // ZK701 has the opposite Security sense.
    SnOptionWords zk701(ZK701Traits, "ZK701", 0x0000, 0x0000);
    SnOptionWords sn2711b(SN2711BTraits, "SN2711B", 0x0000, 0x0000);
    for (SnOptionWords* words : {&zk701, &sn2711b}) {
        c = words->controls();
        c.security = true;
        words->stage(c);
    }
    EXPECT_EQ(zk701.wordA() & 0x0002, 0x0002);
    EXPECT_EQ(sn2711b.wordA() & 0x0002, 0x0000);

    SnOptionWords sn2602c(SN2602CTraits, "SN2602C", 0x0000, 0x1000);
    c = sn2602c.controls();
    c.list1087 = 0; // "40mA"
    c.box1080 = false;
    c.fcpu = 7; // "Fhosc/128"
    sn2602c.stage(c);
    EXPECT_EQ(sn2602c.wordB() & 0x1000, 0);
    EXPECT_EQ(sn2602c.wordA() & 0x401C, 0x401C);

    SnOptionWords sn2722(SN2722Traits, "SN2722", 0x0010, 0x0000);
    c = sn2722.controls();
    c.fcpu = 1; // "Fhosc/8"
    sn2722.stage(c);
    EXPECT_EQ(sn2722.wordA() & 0x001C, 0x0014) << "bit 4 is kept";
}

TEST(SnExchange, ListsWithoutSelectionKeepTheirBits)
{
    SnOptionWords words(SN2712Traits, "SN2712", 0x4A57, 0x0400);
    SnControls none;
    none.security = true;
    none.box1080 = true;
    words.stage(none);
    EXPECT_EQ(words.wordA(), 0x0A54) << "only Security, Noise_Filter and Low_Power write";
    EXPECT_EQ(words.wordB(), 0x0400);
}

} // namespace
} // namespace tarvix
