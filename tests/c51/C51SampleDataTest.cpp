// The sample type database gives every C51 class a row large enough for the fixed positions
// the class reads and writes.
#include "C51Support.h"

#include "support/FixedPositions.h"
#include "support/SampleChips.h"

#include <set>

namespace tarvix::test {
namespace {

using namespace c51;

// Every fixed position of a model, with the byte after it for the two-byte values.
std::vector<BytePos> fixedPositions(const ModelTraits& t)
{
    std::vector<BytePos> all;
    const auto add = [&](BytePos pos, int count = 1) { addPositions(all, pos, count); };
    add(t.stepsLock.byte);
    add(t.optionAddress, t.optionByteCount);
    add(t.oldAlgorithmAddress, 2);
    add(t.readBackLock.byte);
    add(t.storedChecksum, 2);
    add(t.storedCheckCode, 2);
    add(programByte(t.emptyRangeFirst), t.emptyRangeCount);
    if (t.option == OptionRule::Bytes30And31 || t.editor == Editor::ZK103Dialog || t.editor == Editor::ZK104Dialog)
        add(optionByte(30), 2);
    if (t.option == OptionRule::Bytes20And27) {
        add(optionByte(20));
        add(optionByte(27));
    }
    if (t.rom == RomRule::Tail || t.rom == RomRule::FixedTail) add(programByte(-8), 8);
    const OptionFill fill = t.blanking.option;
    if (fill == OptionFill::PatternsAA || fill == OptionFill::PatternsAB1 || fill == OptionFill::PatternsAB2)
        add(optionByte(0), 32);
    if (fill == OptionFill::AiP8F3116) add(optionByte(4));
    for (const OptionField& field : t.optionFields)
        add(t.optionAddress.area == Area::Program ? BytePos{Area::Program, t.optionAddress.offset + field.wordIndex}
                                                  : optionByte(field.wordIndex));
    return all;
}

TEST(C51SampleData, EveryClassHasARowThatHoldsItsFixedPositions)
{
    ChipRegistry registry;
    RegisterC51Chips(registry);
    std::set<ChipClassId> seen;
    forEachSampleChip(registry, [&](const TypeRow&, ChipClassId id, const BaseChip& chip, const FakeChipHost&) {
        seen.insert(id);
        expectHoldsAll(chip, fixedPositions(dynamic_cast<const C51Chip&>(chip).traits()));
    });
    EXPECT_EQ(seen.size(), 31u);
}

} // namespace
} // namespace tarvix::test
