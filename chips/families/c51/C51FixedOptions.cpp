#include "chips/families/c51/C51FixedOptions.h"

#include "chips/families/FamilyCommon.h"

#include <array>

namespace tarvix {

using family::bitOf;
using family::setBit;
using family::spacedHexWords;

C51FixedOptions::C51FixedOptions(Model model, std::string modelName, std::uint8_t byte30, std::uint8_t byte31)
    : model_(model), title_(std::move(modelName) + "  Option"), byte30_(byte30), byte31_(byte31)
{
}

C51FixedControls C51FixedOptions::controls() const
{
    C51FixedControls c;
    c.ispProtection = bitOf(byte30_, 2);
    c.ispArea = byte30_ & 3;
    c.codeProtection = bitOf(byte31_, 7);
    c.hardLock = bitOf(byte31_, 6);
    c.strongDrive = model_ == Model::ZK104 && bitOf(byte31_, 1);
    c.reset = bitOf(byte31_, 0);
    return c;
}

void C51FixedOptions::stage(const C51FixedControls& c)
{
    setBit(byte30_, 2, c.ispProtection);
    if (c.ispArea >= 0 && c.ispArea <= 3) // no radio on: the bits stay
        byte30_ = static_cast<std::uint8_t>((byte30_ & ~3u) | static_cast<unsigned>(c.ispArea));
    setBit(byte31_, 7, c.codeProtection);
    setBit(byte31_, 6, c.hardLock);
    if (model_ == Model::ZK104) setBit(byte31_, 1, c.strongDrive);
    setBit(byte31_, 0, c.reset);
}

std::string C51FixedOptions::wordsText() const
{
    return spacedHexWords(std::array{byte30_, byte31_}, 2);
}

} // namespace tarvix
