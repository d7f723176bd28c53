// The chip CRCs over a 1 MiB image, beside the plain byte-table routines (one look-up per byte)
// that they must equal.

#include "chips/Crc.h"
#include "support/CrcReference.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace tarvix::bench {
namespace {

const std::vector<std::uint8_t>& image()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::mt19937 random(1);
        std::vector<std::uint8_t> b(1024 * 1024);
        for (auto& v : b) v = static_cast<std::uint8_t>(random());
        return b;
    }();
    return bytes;
}

template <class Crc>
void run(benchmark::State& state, Crc crc)
{
    const auto& bytes = image();
    for (auto _ : state) benchmark::DoNotOptimize(crc(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_Crc32Words(benchmark::State& state)
{
    run(state, [](std::span<const std::uint8_t> b) { return Crc32Words(b, Crc32Start); });
}
void BM_Crc32ByteTable(benchmark::State& state)
{
    run(state, [](std::span<const std::uint8_t> b) { return test::referenceCrc32Words(b, Crc32Start); });
}
void BM_Crc16Bytes(benchmark::State& state)
{
    run(state, [](std::span<const std::uint8_t> b) { return Crc16Bytes(b, 0); });
}
void BM_Crc16ByteTable(benchmark::State& state)
{
    run(state, [](std::span<const std::uint8_t> b) { return test::referenceCrc16Bytes(b, 0); });
}

BENCHMARK(BM_Crc32Words)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crc32ByteTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crc16Bytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crc16ByteTable)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tarvix::bench

BENCHMARK_MAIN();
