// Copying 8 MiB to clipboard text: the hex layout beside a plain table-driven hex encoder, and the
// formatted layout of one long selection beside that of a block of 524,288 rows of 16 bytes,
// which must cost about the same (reading and laying out a block is linear in its size).

#include "hexview/core/HexClipboardText.h"
#include "hexview/core/HexDataAccess.h"
#include "hexview/core/HexLineText.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

namespace {

constexpr std::uint64_t kCopyBytes = kMaxCopyBytes;
constexpr std::uint64_t kRow = 16;

std::vector<std::uint8_t>& Data()
{
    // Twice the copy, so a block of 16-byte rows every 32 bytes fits.
    static std::vector<std::uint8_t> data = [] {
        std::vector<std::uint8_t> d(2 * kCopyBytes);
        for (std::size_t i = 0; i < d.size(); ++i)
            d[i] = static_cast<std::uint8_t>(i * 7);
        return d;
    }();
    return data;
}

HexDataAccess Attached()
{
    HexDataAccess access;
    access.Attach({Data(), nullptr, nullptr, kDefaultCacheSize, false, false});
    return access;
}

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kCopyBytes));
}

void BM_Baseline_TableHexEncoder(benchmark::State& state)
{
    const SpanCByte bytes(Data().data(), kCopyBytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatHex(bytes));
    SetBytes(state);
}

void BM_Copy_Hex_8MiB(benchmark::State& state)
{
    const HexDataAccess data = Attached();
    const VecRegion sel{{0, kCopyBytes, 0}};
    for (auto _ : state) {
        const auto bytes = ReadRegions(data, sel);
        benchmark::DoNotOptimize(BuildCopyText(HexCopyMode::Hex, *bytes, {}));
    }
    SetBytes(state);
}

void BM_Copy_Formatted_OneLine(benchmark::State& state)
{
    const HexDataAccess data = Attached();
    const VecRegion sel{{0, kCopyBytes, 0}};
    HexCopyContext ctx;
    ctx.shape = {32, 1};
    for (auto _ : state) {
        const auto bytes = ReadRegions(data, sel);
        benchmark::DoNotOptimize(BuildCopyText(HexCopyMode::HexFormatted, *bytes, ctx));
    }
    SetBytes(state);
}

void BM_Copy_Formatted_Block524288Rows(benchmark::State& state)
{
    const HexDataAccess data = Attached();
    VecRegion sel;
    for (std::uint64_t row = 0; row < kCopyBytes / kRow; ++row)
        sel.push_back({row * 2 * kRow, kRow, 0}); // capacity 32, the left half of each line
    HexCopyContext ctx;
    ctx.shape = {32, 1};
    ctx.block = true;
    ctx.firstRegionSize = kRow;
    for (auto _ : state) {
        const auto bytes = ReadRegions(data, sel);
        benchmark::DoNotOptimize(BuildCopyText(HexCopyMode::HexFormatted, *bytes, ctx));
    }
    SetBytes(state);
}

} // namespace

BENCHMARK(BM_Baseline_TableHexEncoder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy_Hex_8MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy_Formatted_OneLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy_Formatted_Block524288Rows)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
