#include "chips/families/c51/C51FixedOptions.h"

#include "chips/families/FamilyCommon.h"

#include <array>

namespace tarvix {

using family::bitOf;
using family::bitsOf;
using family::spacedHexWords;
using family::withBit;
using family::withBits;

C51FixedOptions::C51FixedOptions(Model model, std::string modelName, std::uint8_t byte30, std::uint8_t byte31)
    : model_(model), title_(std::move(modelName) + "  Option"), byte30_(byte30), byte31_(byte31)
{
}

C51FixedControls C51FixedOptions::controls() const
{
    C51FixedControls c;
    c.ispProtection = bitOf(byte30_, 2);
    c.ispArea = bitsOf(byte30_, 0, 2);
    c.codeProtection = bitOf(byte31_, 7);
    c.hardLock = bitOf(byte31_, 6);
    c.strongDrive = model_ == Model::ZK104 && bitOf(byte31_, 1);
    c.reset = bitOf(byte31_, 0);
    return c;
}

void C51FixedOptions::stage(const C51FixedControls& c)
{
    byte30_ = withBit(byte30_, 2, c.ispProtection);
    if (c.ispArea >= 0 && c.ispArea <= 3) // no radio on: the bits stay
        byte30_ = withBits(byte30_, 0, 2, static_cast<unsigned>(c.ispArea));
    byte31_ = withBit(byte31_, 7, c.codeProtection);
    byte31_ = withBit(byte31_, 6, c.hardLock);
    if (model_ == Model::ZK104) byte31_ = withBit(byte31_, 1, c.strongDrive);
    byte31_ = withBit(byte31_, 0, c.reset);
}

std::string C51FixedOptions::wordsText() const
{
    return spacedHexWords(std::array{byte30_, byte31_}, 2);
}

} // namespace tarvix
