#pragma once

#include "hexview/core/HexDataAccess.h"
#include "hexview/core/HexTypes.h"
#include "hexview/core/ProgressState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

// The modification engine: what a HEXMODIFYREQ does to the data. The view checks a request with
// PlanModify, saves the bytes it will touch (for undo, or, too large to record, to put back on a
// cancel), and runs it with RunModify, on a worker thread behind its progress dialog when the
// request is larger than kModifyWorkerThreshold.
namespace HEXVIEW::INTERNAL {

// Display names of the operations, by DataOperation value.
inline constexpr std::array<std::string_view, 16> OperationNames{
    "Assign", "OR", "XOR", "AND", "NOT", "SHL", "SHR", "ROTL", "ROTR", "Swap Bytes",
    "Add", "Subtract", "Multiply", "Divide", "Ceiling", "Floor",
};

// Above this many bytes in total a modification runs on a worker behind the progress dialog.
inline constexpr std::uint64_t kModifyWorkerThreshold = 0x100000;
// RandomFast repeats one block of this many random bytes.
inline constexpr std::size_t kRandomBlockSize = 0x100000;

// Applies the operation to each whole element of `bytes` (elements of `width` bytes: 1, 2, 4 or
// 8; trailing bytes short of an element stay). The operand is read as a `width`-byte number in
// host order; with bigEndian each element is byte-swapped before the operation and after it.
// Arithmetic wraps at the element width; Divide by 0 leaves elements unchanged. Shift counts
// are the operand mod 32 for widths up to 4 (the result cut to the width) and its low byte for
// width 8 (64 and more give 0); rotate counts are the operand mod the width in bits, the low 32
// bits read as signed for widths 4 and 8, so a negative count rotates the other way.
void ApplyOperation(SpanByte bytes, DataOperation op, std::uint8_t width, bool bigEndian, std::uint64_t operand);

// The regions a write-once writes at: every one with everyRegion, else the last one.
[[nodiscard]] inline std::span<const HEXREGION> WrittenRegions(const HEXMODIFYREQ& req)
{
    return req.everyRegion || req.regions.empty() ? std::span<const HEXREGION>(req.regions)
                                                  : std::span(&req.regions.back(), 1);
}

// A request checked against the data it is meant for.
class ModifyPlan {
public:
    std::uint64_t total{};    // bytes of the regions (saturated): the progress range
    bool usesWorker{};        // a mode that may run on a worker (all but WriteOnce)
    bool writesWhole{};       // a write-once whose written regions are the touched bytes

    // The bytes the request may change, what undo has to save. A write-once that writes every
    // region whole lists none of its own: its written regions are those bytes, and a Replace All
    // of a million occurrences needs no copy of them.
    [[nodiscard]] std::span<const HEXREGION> Touched(const HEXMODIFYREQ& req) const
    {
        return writesWhole ? WrittenRegions(req) : std::span<const HEXREGION>(m_listed);
    }
    // The bytes a plan that does not write whole may change.
    void ListTouched(VecRegion regions) { m_listed = std::move(regions); }

private:
    VecRegion m_listed;
};

// Nothing (the request changes nothing and is refused) for: no regions, a mode or operation
// unknown, an operand size other than 1, 2, 4, 8, an operand shorter than the operand size (NOT
// and Swap Bytes need none), an empty pattern, write-once data that is empty or does not fit
// (at any of the regions with everyRegion),
// a region that is not inside the data, and a first region shorter than one element (the job
// would stop before writing anything).
[[nodiscard]] std::optional<ModifyPlan> PlanModify(const HEXMODIFYREQ& req, std::uint64_t dataSize);

struct ModifyOutcome {
    std::uint64_t written{}; // bytes handed to the data (0: nothing changed)
    bool complete{};         // the whole request was carried out: not cancelled, nothing refused
    bool canceled{};         // it stopped at a cancel
};

// Carries out the request on the data:
// - WriteOnce: the data bytes once at the last region (at most the region's size of them); with
//   everyRegion at each region in turn, stopping at one that does not take all its bytes.
// - RepeatData: whole copies of the pattern over each region; bytes short of a copy stay.
// - Operation: ApplyOperation over each region, element by element.
// - RandomMt19937: random 64-bit values (little-endian) over one region of at least 8 bytes,
//   then one random byte for each byte left; random bytes one by one in every other case.
// - RandomFast: one random block of kRandomBlockSize bytes repeated over one region at least as
//   long as the cache size (the tail takes the block's first bytes); else as RandomMt19937's
//   byte-by-byte case.
// Regions are taken in order; a region shorter than one element ends the job there. A provider
// is asked for pieces of at most the cache size, each handed back once written. Progress counts
// the bytes of the regions done so far (0 to ModifyPlan::total) and is polled for a cancel after
// each block of at most 64 KiB; bytes written before a cancel stay. The random engine is MT19937
// seeded with `seed`. Whatever happens (refusal, cancel, an exception from a provider or a failed
// allocation) the job ends with progress.RequestClose(). May run on any thread; it touches
// nothing but the data and the progress state.
ModifyOutcome RunModify(const HexDataAccess& data, const HEXMODIFYREQ& req, ProgressState& progress,
                        std::uint32_t seed) noexcept;

} // namespace HEXVIEW::INTERNAL
