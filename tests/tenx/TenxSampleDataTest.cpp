// The sample type database gives every TENX class a row large enough for the fixed positions
// the class reads and writes.
#include "TenxSupport.h"

#include "support/FixedPositions.h"
#include "support/SampleChips.h"

#include <set>
#include <vector>

namespace tarvix::test {
namespace {

using namespace tenx;

// Every fixed position of a model, with the byte after it for the two-byte values.
std::vector<BytePos> fixedPositions(const ModelTraits& t, int type)
{
    std::vector<BytePos> all;
    const auto add = [&](BytePos pos, int count = 1) { addPositions(all, pos, count); };
    add(t.readBackLock.byte);
    add(t.storedChecksum, 2);
    add(t.storedCheckCode, 2);
    switch (t.rules) {
    case Rules::ZK801: add(optionByte(12), 4); break;
    case Rules::ZK804: add(optionByte(0), 16); break;
    case Rules::ZK808: add(optionByte(0), 48); break;
    case Rules::ZK809: add(programByte(-16), 16); break;
    case Rules::ZK807: add(programByte(-10), 10); break;
    case Rules::Family: break;
    }
    if (t.protectedChecksum != ProtectedRule::None) add(programByte(0), 2048 + 10);
    if (t.fixesTypeElevenByte && type == 11) add(programByte(8191));
    return all;
}

TEST(TenxSampleData, EveryClassHasARowThatHoldsItsFixedPositions)
{
    ChipRegistry registry;
    RegisterTenxChips(registry);
    std::set<ChipClassId> seen;
    std::set<int> zk807Types;
    forEachSampleChip(registry, [&](const TypeRow& row, ChipClassId id, const BaseChip& chip, const FakeChipHost&) {
        const int type = row.number(TypeColumn::SubClass);
        seen.insert(id);
        if (id == ChipClassId::Chip_ZK807) zk807Types.insert(type);
        EXPECT_GT(chip.GetInsWidth(), 8);
        expectHoldsAll(chip, fixedPositions(dynamic_cast<const TENXChip&>(chip).traits(), type));
        if (id == ChipClassId::Chip_ZK809) {
            EXPECT_EQ(chip.GetRomByteSize(), 8192) << "the download refusal names 0FF8H-0FFEH";
        }
    });
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_EQ(zk807Types, (std::set<int>{10, 11}));
}

} // namespace
} // namespace tarvix::test
