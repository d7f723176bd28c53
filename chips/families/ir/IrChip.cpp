#include "chips/families/ir/IrChip.h"

#include "chips/ByteSum.h"
#include "chips/ChainedXor.h"
#include "chips/ChipClass.h"
#include "chips/families/FamilyCommon.h"
#include "platform/ReadOnlyFile.h"

#include <algorithm>

namespace tarvix {

using namespace family;

namespace {

constexpr std::size_t ScrambledBytes = 510;
// Bytes a 4910 read back leaves out of its checksum.
constexpr std::size_t Excluded4910[] = {0xF9, 0x1F9, 0x2F9, 0x3F9};
// The pair a 4911 read back counts as one XOR.
constexpr std::size_t Pair4911 = 0x303;

} // namespace

IRChip::IRChip(const ChipInit& init)
    : BaseChip(init, 0, 0)
{
    SetStepMask(0x30);
    SetSteps(0x30);
}

void IRChip::BlankBuffers()
{
    std::ranges::fill(programArea(), 0x00);
}

int IRChip::LoadImageFile(const std::filesystem::path& path)
{
    const auto program = programArea();
    const auto file = readWholeFile(path, std::min(MaxImageBytes, program.size()));
    if (file.result == FileRead::Unreadable) return 0;

    ClearChecksumDisplay(host());
    BlankBuffers();
    if (file.result == FileRead::TooLarge) {
        host().message(BinTooLongText, kErrorCaption, kMessageOk);
        return -1;
    }
    std::ranges::copy(file.bytes, program.begin());
    decodeImage();
    UpdateChecksums(0);
    AttachHexViews(0);
    return 1;
}

void Chip_4910::decodeImage()
{
    // The blank bytes past a short file take part in the chain as well.
    const auto program = programArea();
    const auto scrambled = program.first(std::min(ScrambledBytes, program.size()));
    unchainXor(scrambled, scrambled);
    std::fill(program.begin() + static_cast<std::ptrdiff_t>(scrambled.size()),
              program.begin() + static_cast<std::ptrdiff_t>(std::min(MaxImageBytes, program.size())), 0x00);
}

std::uint16_t Chip_4910::GetRomChecksum()
{
    const auto program = programArea();
    unsigned sum = ByteSum(program);
    if (host().chipReadBack())
        for (const std::size_t index : Excluded4910)
            sum -= byteAt(program, static_cast<long long>(index), 0x00);
    return static_cast<std::uint16_t>(sum);
}

std::uint16_t Chip_4911::GetRomChecksum()
{
    const auto program = programArea();
    unsigned sum = ByteSum(program);
    if (host().chipReadBack() && Pair4911 + 1 < program.size())
        sum = sum - program[Pair4911] - program[Pair4911 + 1] + (program[Pair4911] ^ program[Pair4911 + 1]);
    return static_cast<std::uint16_t>(sum);
}

void RegisterIrChips(ChipRegistry& registry)
{
    registry.add<IRChip>(ChipClassId::IRChip);
    registry.add<Chip_4910>(ChipClassId::Chip_4910);
    registry.add<Chip_4911>(ChipClassId::Chip_4911);
}

} // namespace tarvix
