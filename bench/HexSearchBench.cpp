// The search engine on 256 MiB of direct data beside glibc's memmem: a byte pattern of 1, 4 and 16
// bytes that occurs only at the very end, so both read the whole buffer. The data is random, or
// blank (all 0xFF, as an erased chip reads) with a pattern that starts with FF, so that its first
// byte is found everywhere. Each case reports GB/s and its ratio to memmem measured in the same
// run. Target: >= 0.2 x memmem.

#include "hexview/core/HexSearch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <string.h> // memmem
#include <vector>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

namespace {

constexpr std::size_t kSize = std::size_t{256} << 20;

// Bytes per second by pattern length and kind of data.
std::map<std::pair<std::int64_t, std::int64_t>, double> g_memmem;

enum Data : std::int64_t { Random = 0, Blank = 1 };

// The pattern of `length` bytes at the end of the data and nowhere before it.
struct Haystack {
    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> pattern;
};

const Haystack& Buffer(std::size_t length, std::int64_t kind)
{
    static std::map<std::pair<std::size_t, std::int64_t>, Haystack> buffers;
    Haystack& h = buffers[{length, kind}];
    if (!h.data.empty())
        return h;
    if (kind == Blank) {
        // FF followed by bytes that are not: every FF before the end starts a partial match.
        h.data.assign(kSize, 0xFF);
        for (std::size_t i = 0; i < length; ++i)
            h.pattern.push_back(i == 0 ? 0xFF : static_cast<std::uint8_t>(i));
        std::copy(h.pattern.begin(), h.pattern.end(), h.data.end() - static_cast<std::ptrdiff_t>(length));
        return h;
    }
    std::mt19937_64 rng(length);
    h.data.resize(kSize);
    for (std::size_t i = 0; i < kSize; i += 8) {
        const std::uint64_t v = rng();
        std::memcpy(h.data.data() + i, &v, 8);
    }
    if (length == 1) {
        std::replace(h.data.begin(), h.data.end(), std::uint8_t{0xFF}, std::uint8_t{0xFE});
        h.data.back() = 0xFF;
        h.pattern = {0xFF};
    } else {
        // The last bytes become the pattern; a copy found earlier is broken up.
        h.pattern.assign(h.data.end() - static_cast<std::ptrdiff_t>(length), h.data.end());
        for (;;) {
            auto* at = static_cast<std::uint8_t*>(memmem(h.data.data(), kSize, h.pattern.data(), length));
            if (at == h.data.data() + kSize - length)
                break;
            *at ^= 0x55;
        }
    }
    return h;
}

template <class Body>
double Timed(benchmark::State& state, Body&& body)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(body());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
    const double rate = static_cast<double>(state.iterations() * kSize) / elapsed.count();
    state.counters["GB/s"] = rate / 1e9;
    return rate;
}

void BM_Memmem(benchmark::State& state)
{
    const Haystack& h = Buffer(static_cast<std::size_t>(state.range(0)), state.range(1));
    g_memmem[{state.range(0), state.range(1)}] =
        Timed(state, [&] { return memmem(h.data.data(), h.data.size(), h.pattern.data(), h.pattern.size()); });
    state.counters["x memmem"] = 1; // every row has the same counters, as the CSV output needs
}

void BM_Search(benchmark::State& state)
{
    const Haystack& h = Buffer(static_cast<std::size_t>(state.range(0)), state.range(1));
    auto& bytes = const_cast<std::vector<std::uint8_t>&>(h.data);
    const SearchSource src{[&bytes](const HEXREGION& r) { return SpanByte(bytes).subspan(r.offset, r.size); },
                           bytes.size(), 0, false};
    const SearchQuery query{h.pattern, SearchRoutine::Bytes, 1, false};
    const double rate = Timed(state, [&] {
        std::uint64_t at = 0;
        const FindResult r = FindPattern(src, query, at, 0, bytes.size(), true, nullptr, true);
        if (!r.hit || at != bytes.size() - h.pattern.size())
            state.SkipWithError("the pattern was not found at the end");
        return at;
    });
    if (const auto it = g_memmem.find({state.range(0), state.range(1)}); it != g_memmem.end())
        state.counters["x memmem"] = rate / it->second;
}

// Arguments: pattern length, data (0 random, 1 blank). On blank data a 1-byte pattern that
// starts with FF would be found at once, so blank data takes the longer patterns only.
void Cases(benchmark::internal::Benchmark* b)
{
    for (const std::int64_t length : {1, 4, 16})
        b->Args({length, Random});
    for (const std::int64_t length : {4, 16})
        b->Args({length, Blank});
}

BENCHMARK(BM_Memmem)->Apply(Cases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search)->Apply(Cases)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
