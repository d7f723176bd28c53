#include "chips/families/abov/AbovOptions.h"

#include "chips/families/FamilyCommon.h"

#include <array>
#include <iterator>

namespace tarvix {

using namespace family;

namespace {

constexpr int OscillationCount = static_cast<int>(std::size(AbovOscillationTexts));

} // namespace

AbovOptions::AbovOptions(std::string modelName, std::uint8_t byte0, std::uint8_t byte1)
    : title_(std::move(modelName) + "  Option"), byte0_(byte0), byte1_(byte1)
{
}

AbovControls AbovOptions::controls() const
{
    AbovControls c;
    const int oscillation = bitsOf(byte1_, 0, 3);
    c.oscillation = oscillation < OscillationCount ? oscillation : -1;
    c.reset = bitsOf(byte1_, 3, 2);
    c.releaseTime = bitsOf(byte0_, 0, 1);
    c.lock = bitOf(byte1_, 5);
    c.subActive = bitOf(byte1_, 6);
    c.disableOnp = bitOf(byte1_, 7);
    return c;
}

void AbovOptions::stage(const AbovControls& c)
{
    // An index of -1 has every bit set, as the list's own "no selection" value.
    byte0_ = withBits(byte0_, 0, 1, static_cast<unsigned>(c.releaseTime));
    byte1_ = withBits(byte1_, 0, 3, static_cast<unsigned>(c.oscillation));
    byte1_ = withBits(byte1_, 3, 2, static_cast<unsigned>(c.reset));
    byte1_ = withBit(byte1_, 5, c.lock);
    byte1_ = withBit(byte1_, 6, c.subActive);
    byte1_ = withBit(byte1_, 7, c.disableOnp);
}

std::string AbovOptions::wordsText() const
{
    return spacedHexWords(std::array{byte0_, byte1_}, 2);
}

} // namespace tarvix
