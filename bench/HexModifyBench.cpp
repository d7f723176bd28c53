// The modification engine on direct data of 1 MiB, 10 MiB and 256 MiB beside the C library:
// fills against memset, operations and undo snapshots against memcpy. Each case reports GB/s
// and its ratio to the baseline measured in the same run, so results stay comparable between
// machines. Targets: fill >= 0.5 x memset, Add/XOR >= 0.5 x memcpy above 1 MiB.

#include "hexview/core/HexModify.h"
#include "hexview/core/HexUndo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <map>
#include <vector>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

namespace {

constexpr std::int64_t kMiB = 1 << 20;

// Bytes per second of the baselines, by size; filled by the baselines, which run first.
std::map<std::int64_t, double> g_memset;
std::map<std::int64_t, double> g_memcpy;

std::vector<std::uint8_t>& Buffer(std::size_t size, int which = 0)
{
    static std::map<std::pair<std::size_t, int>, std::vector<std::uint8_t>> buffers;
    auto& buf = buffers[{size, which}];
    if (buf.size() != size)
        buf.assign(size, 0x5A); // every page touched before it is timed
    return buf;
}

// Runs the body for the benchmark's iterations and reports its rate over `bytes` a round.
template <class Body>
double Timed(benchmark::State& state, std::int64_t bytes, Body&& body)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetBytesProcessed(state.iterations() * bytes);
    const double rate = static_cast<double>(state.iterations() * bytes) / elapsed.count();
    state.counters["GB/s"] = rate / 1e9;
    return rate;
}

void Ratio(benchmark::State& state, const char* name, double rate, const std::map<std::int64_t, double>& baseline)
{
    if (const auto it = baseline.find(state.range(0)); it != baseline.end())
        state.counters[name] = rate / it->second;
}

HexDataAccess Direct(std::vector<std::uint8_t>& buf)
{
    HexDataAccess data;
    HEXATTACH hab;
    hab.data = buf;
    hab.writable = true;
    data.Attach(hab);
    return data;
}

void Modify(const HexDataAccess& data, const HEXMODIFYREQ& req)
{
    ProgressState progress(0, data.GetDataSize());
    benchmark::DoNotOptimize(RunModify(data, req, progress, 1));
}

void BM_Memset(benchmark::State& state)
{
    auto& buf = Buffer(static_cast<std::size_t>(state.range(0)));
    g_memset[state.range(0)] = Timed(state, state.range(0), [&] { std::memset(buf.data(), 0, buf.size()); });
}

void BM_Memcpy(benchmark::State& state)
{
    auto& dst = Buffer(static_cast<std::size_t>(state.range(0)));
    auto& src = Buffer(static_cast<std::size_t>(state.range(0)), 1);
    g_memcpy[state.range(0)] = Timed(state, state.range(0), [&] { std::memcpy(dst.data(), src.data(), dst.size()); });
}

// Fill with a pattern of range(1) bytes (1 is Fill with Zeros).
void BM_Fill(benchmark::State& state)
{
    auto& buf = Buffer(static_cast<std::size_t>(state.range(0)));
    const auto data = Direct(buf);
    const std::vector<std::uint8_t> pattern(static_cast<std::size_t>(state.range(1)), 0);
    HEXMODIFYREQ req;
    req.mode = ModifyMode::RepeatData;
    req.data = pattern;
    req.regions = {{0, buf.size(), 0}};
    const double rate = Timed(state, state.range(0), [&] { Modify(data, req); });
    Ratio(state, "x memset", rate, g_memset);
}

// An operation at width range(1), big-endian when range(2) is set.
template <DataOperation Op>
void BM_Operation(benchmark::State& state)
{
    auto& buf = Buffer(static_cast<std::size_t>(state.range(0)));
    const auto data = Direct(buf);
    const std::uint8_t operand[8] = {0x35, 0x12, 0x77, 0x01, 0x09, 0x44, 0x21, 0x03};
    HEXMODIFYREQ req;
    req.mode = ModifyMode::Operation;
    req.operation = Op;
    req.operandSize = static_cast<std::uint8_t>(state.range(1));
    req.data = operand;
    req.regions = {{0, buf.size(), 0}};
    req.bigEndian = state.range(2) != 0;
    const double rate = Timed(state, state.range(0), [&] { Modify(data, req); });
    Ratio(state, "x memcpy", rate, g_memcpy);
}

// The bytes an undo record saves before a modification (up to the 10 MiB limit).
void BM_UndoSnapshot(benchmark::State& state)
{
    auto& buf = Buffer(static_cast<std::size_t>(state.range(0)));
    const auto data = Direct(buf);
    const VecRegion regions{{0, buf.size(), 0}};
    const double rate = Timed(state, state.range(0), [&] { benchmark::DoNotOptimize(HexUndo::Take(data, regions)); });
    Ratio(state, "x memcpy", rate, g_memcpy);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (const std::int64_t size : {kMiB, 10 * kMiB, 256 * kMiB})
        b->Arg(size);
}

void FillArgs(benchmark::internal::Benchmark* b)
{
    for (const std::int64_t size : {kMiB, 10 * kMiB, 256 * kMiB})
        for (const std::int64_t pattern : {1, 4, 16})
            b->Args({size, pattern});
}

void OperationArgs(benchmark::internal::Benchmark* b)
{
    for (const std::int64_t size : {kMiB, 10 * kMiB, 256 * kMiB})
        for (const std::int64_t width : {1, 2, 4, 8})
            for (const std::int64_t bigEndian : {0, 1})
                b->Args({size, width, bigEndian});
}

} // namespace

BENCHMARK(BM_Memset)->Apply(Sizes);
BENCHMARK(BM_Memcpy)->Apply(Sizes);
BENCHMARK(BM_Fill)->Apply(FillArgs);
BENCHMARK(BM_Operation<DataOperation::Add>)->Apply(OperationArgs);
BENCHMARK(BM_Operation<DataOperation::Xor>)->Apply(OperationArgs);
BENCHMARK(BM_UndoSnapshot)->Arg(kMiB)->Arg(10 * kMiB);

BENCHMARK_MAIN();
