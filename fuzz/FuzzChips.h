#pragma once
// The chips the targets load into: the types of the bundled type database whose class is
// linked in, built as the chip factory builds them, and the spare bytes of their buffers.
#include "FuzzSupport.h"

#include "chips/BaseChip.h"
#include "chips/ChipClass.h"
#include "chips/TypeDatabase.h"
#include "chips/families/Families.h"
#include "support/FakeChipHost.h"

#include <memory>

namespace tarvix::fuzz {

class SampleChips {
public:
    // The sample types that build as they are: a row smaller than its class's minimums gets
    // spare bytes that the class reads on purpose, so it has no place here.
    const std::vector<TypeRow>& rows() const { return rows_; }

    std::unique_ptr<BaseChip> build(const TypeRow& row, IChipHost& host) const
    {
        const ChipMaker maker = registry_.find(SelectChipClass(
            row.number(TypeColumn::Class), row.number(TypeColumn::SubClass), row.number(TypeColumn::ThirdClass)));
        return maker ? maker(row, host) : nullptr;
    }

    static const SampleChips& get()
    {
        static const SampleChips chips;
        return chips;
    }

private:
    SampleChips()
    {
        RegisterAllChips(registry_);
        TypeDatabase types;
        if (!types.load(std::filesystem::path(TARVIX_DATA) / "MCU_TYPEDATA.xml", false).empty()) std::abort();
        for (const TypeRow& row : types.rows()) {
            test::FakeChipHost host;
            if (build(row, host) && host.log.empty()) rows_.push_back(row);
        }
        if (rows_.empty()) std::abort();
    }

    ChipRegistry registry_;
    std::vector<TypeRow> rows_;
};

// Every buffer of a chip with the bytes its type row gives the area; the rest of each buffer is
// spare and belongs to the CRCs, which run over whole 32-bit words.
struct ChipBuffer {
    std::span<std::uint8_t> bytes;
    std::size_t area;
};

inline std::vector<ChipBuffer> buffersOf(BaseChip& chip)
{
    const auto rom = static_cast<std::size_t>(chip.GetRomByteSize());
    const auto option = static_cast<std::size_t>(chip.GetOptionByteSize());
    return {{chip.GetRomBuffer(), rom},
            {chip.GetSwappedRomBuffer(), rom},
            {chip.GetOptionBuffer(), option},
            {chip.GetSwappedOptionBuffer(), option},
            {chip.GetEepromBuffer(), static_cast<std::size_t>(chip.GetEepromSize())}};
}

// The spare bytes of every buffer, to compare before and after a load. A buffer may lie inside
// another one's area (a family may keep its options in the program's last bytes): bytes of any
// area are no spare bytes.
inline std::vector<std::uint8_t> spareBytes(BaseChip& chip)
{
    const auto buffers = buffersOf(chip);
    const auto inSomeArea = [&](const std::uint8_t* at) {
        return std::ranges::any_of(buffers, [&](const ChipBuffer& b) {
            return at >= b.bytes.data() && at < b.bytes.data() + std::min(b.area, b.bytes.size());
        });
    };
    std::vector<std::uint8_t> spare;
    for (const ChipBuffer& b : buffers) {
        for (std::size_t i = std::min(b.area, b.bytes.size()); i < b.bytes.size(); ++i)
            if (!inSomeArea(&b.bytes[i])) spare.push_back(b.bytes[i]);
    }
    return spare;
}

inline std::vector<std::vector<std::uint8_t>> bufferContents(BaseChip& chip)
{
    std::vector<std::vector<std::uint8_t>> all;
    for (const ChipBuffer& b : buffersOf(chip)) all.emplace_back(b.bytes.begin(), b.bytes.end());
    return all;
}

} // namespace tarvix::fuzz
