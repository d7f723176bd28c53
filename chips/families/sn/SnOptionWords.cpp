#include "chips/families/sn/SnOptionWords.h"

#include "chips/HexText.h"
#include "chips/families/FamilyCommon.h"

#include <algorithm>
#include <cctype>

namespace tarvix {

using namespace sn;
using namespace family;

namespace {

constexpr std::string_view FcpuItems[] = {"Fhosc/1", "Fhosc/2", "Fhosc/4", "Fhosc/8", "Fhosc/16"};
constexpr std::string_view SlowFcpuItems[] = {"Fhosc/32", "Fhosc/64", "Fhosc/128"};
constexpr std::string_view HighClockItems[] = {"IHRC_16M", "IHRC_RTC", "IHRC_16M",  "IHRC_16M",
                                               "RC",       "32K X'tal", "12M X'tal", "4M X'tal"};
constexpr std::string_view WatchdogItems[] = {"Always_On", "Enable", "Disable"};
constexpr std::string_view LvdItems[] = {"LVD_MAX", "LVD_H", "LVD_M", "LVD_L"};
constexpr std::string_view SinkItems[] = {"40mA", "15mA"};
constexpr std::string_view OpenDrainItems[] = {"Disable", "Enable"};

// Watchdog values of the entries "Always_On", "Enable", "Disable".
constexpr int WatchdogValues[] = {0, 5, 10};

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), [](unsigned char a, unsigned char b) {
               return std::tolower(a) == std::tolower(b);
           });
}

// The first entry that begins with text (without case), as the list searches; -1 for none.
int findPrefixed(const std::vector<std::string_view>& list, std::string_view text)
{
    const auto it = std::ranges::find_if(list, [&](std::string_view item) { return startsWithIgnoringCase(item, text); });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int findExact(const std::vector<std::string_view>& list, std::string_view text)
{
    const auto it = std::ranges::find_if(list, [&](std::string_view item) {
        return item.size() == text.size() && startsWithIgnoringCase(item, text);
    });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void removePrefixed(std::vector<std::string_view>& list, std::string_view text)
{
    if (const int at = findPrefixed(list, text); at >= 0) list.erase(list.begin() + at);
}

SnDialogLayout layoutOf(const DialogPreparation& p, const std::string& modelName)
{
    SnDialogLayout l;
    l.title = modelName + "  Option";
    l.resetPin = p.resetPin;
    l.fcpu.assign(std::begin(FcpuItems), std::end(FcpuItems));
    l.highClock.assign(std::begin(HighClockItems), std::end(HighClockItems));
    l.watchdog.assign(std::begin(WatchdogItems), std::end(WatchdogItems));
    l.lvd.assign(std::begin(LvdItems), std::end(LvdItems));
    l.list1087.assign(std::begin(SinkItems), std::end(SinkItems));
    l.label1176 = "P5_Sink";
    l.box1080 = "Low_Power";
    l.box1130 = "Strong Port Drive";
    if (p.list1087 == List1087::P11OpenDrain) {
        l.label1176 = "P11 OpenDrain";
        l.list1087.assign(std::begin(OpenDrainItems), std::end(OpenDrainItems));
    }
    l.showList1087 = p.list1087 != List1087::Hidden;
    if (p.box1080 == Box1080::BigDrive) {
        l.box1080 = "P54 Big Drive";
        l.box1130 = "P53 Big Drive";
        l.showBox1130 = true;
    }
    l.showBox1080 = p.box1080 != Box1080::Hidden;
    if (p.removeLvdMax) removePrefixed(l.lvd, "LVD_MAX");
    if (p.replaceRtc)
        if (const int at = findPrefixed(l.highClock, "IHRC_RTC"); at >= 0) l.highClock[static_cast<std::size_t>(at)] = "IHRC_16M";
    if (p.removeFastFcpu) {
        removePrefixed(l.fcpu, "Fhosc/1");
        removePrefixed(l.fcpu, "Fhosc/2");
    }
    if (p.appendSlowFcpu) l.fcpu.insert(l.fcpu.end(), std::begin(SlowFcpuItems), std::end(SlowFcpuItems));
    return l;
}

bool within(int index, std::size_t count)
{
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

} // namespace

SnOptionWords::SnOptionWords(const ModelTraits& traits, const std::string& modelName, std::uint16_t wordA,
                             std::uint16_t wordB)
    : traits_(traits), layout_(layoutOf(traits.preparation, modelName)), a_(wordA), b_(wordB)
{
}

SnControls SnOptionWords::controls() const
{
    const DialogPreparation& p = traits_.preparation;
    SnControls c;
    c.resetPin = bitOf(a_, 12) ? 1 : 0;
    const int watchdog = bitsOf(a_, 8, 4);
    c.watchdog = findPrefixed(layout_.watchdog, watchdog == 5 ? "Enable" : watchdog == 10 ? "Disable" : "Always_On");
    c.highClock = bitsOf(a_, 5, 3);
    const int fcpu = bitsOf(a_, 2, 3);
    c.fcpu = findExact(layout_.fcpu, fcpu < 4 ? FcpuItems[fcpu] : "Fhosc/16");
    c.security = !bitOf(a_, 1);
    c.noiseFilter = bitOf(a_, 0);
    c.lvd = findExact(layout_.lvd, LvdItems[bitsOf(b_, 9, 2)]);

    switch (traits_.rules.fcpu) {
    case FcpuRule::Fcpu8: c.fcpu = fcpu; break;
    case FcpuRule::Fcpu3: c.fcpu = std::min(bitsOf(a_, 2, 2), 2); break;
    case FcpuRule::None:
    case FcpuRule::Fcpu5: break;
    }
    if (p.list1087 == List1087::P11OpenDrain) c.list1087 = bitOf(a_, 15) ? 1 : 0;
    if (p.list1087 == List1087::P5Sink) c.list1087 = bitOf(b_, 12) ? 1 : 0;
    if (p.box1080 == Box1080::BigDrive) {
        c.box1080 = bitOf(a_, 15);
        c.box1130 = bitOf(a_, 14);
    }
    if (p.box1080 == Box1080::LowPower) c.box1080 = !bitOf(a_, 14);
    if (traits_.rules.securityHigh) c.security = bitOf(a_, 1);
    return c;
}

void SnOptionWords::stage(const SnControls& c)
{
    const DialogPreparation& p = traits_.preparation;
    // The family's part.
    if (within(c.resetPin, 2)) a_ = withBit(a_, 12, c.resetPin == 1);
    if (within(c.watchdog, std::size(WatchdogValues))) a_ = withBits(a_, 8, 4, WatchdogValues[c.watchdog]);
    if (within(c.highClock, layout_.highClock.size())) a_ = withBits(a_, 5, 3, c.highClock);
    a_ = withBit(a_, 1, !c.security);
    a_ = withBit(a_, 0, c.noiseFilter);
    if (within(c.lvd, layout_.lvd.size())) b_ = withBits(b_, 9, 2, c.lvd);

    // The model's part.
    const bool fcpuChosen = within(c.fcpu, layout_.fcpu.size());
    switch (traits_.rules.fcpu) {
    case FcpuRule::Fcpu5:
        if (fcpuChosen) a_ = withBits(a_, 2, 3, c.fcpu < 4 ? c.fcpu : 7);
        break;
    case FcpuRule::Fcpu8:
        if (fcpuChosen) a_ = withBits(a_, 2, 3, c.fcpu);
        break;
    case FcpuRule::Fcpu3:
        if (fcpuChosen) a_ = withBits(a_, 2, 2, c.fcpu < 2 ? c.fcpu : 3);
        break;
    case FcpuRule::None: break;
    }
    // Without "LVD_MAX" the entries stand for 1..3, and no selection for 0.
    if (p.removeLvdMax) b_ = withBits(b_, 9, 2, within(c.lvd, layout_.lvd.size()) ? c.lvd + 1 : 0);
    if (p.list1087 == List1087::P11OpenDrain && within(c.list1087, 2)) a_ = withBit(a_, 15, c.list1087 == 1);
    if (p.list1087 == List1087::P5Sink && within(c.list1087, 2)) b_ = withBit(b_, 12, c.list1087 == 1);
    if (p.box1080 == Box1080::BigDrive) {
        a_ = withBit(a_, 15, c.box1080);
        a_ = withBit(a_, 14, c.box1130);
    }
    if (p.box1080 == Box1080::LowPower) a_ = withBit(a_, 14, !c.box1080);
    if (traits_.rules.securityHigh) a_ = withBit(a_, 1, c.security);
}

std::string SnOptionWords::wordsText() const
{
    std::string text = "FFFF ";
    appendHex(text, b_, 4);
    text += " FA5A ";
    appendHex(text, a_, 4);
    return text;
}

} // namespace tarvix
