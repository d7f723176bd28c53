// Long jobs over 256 MiB of direct data through a hex view window, beside the engines that do
// their work and the C library: a fill of zeros (memset), Add of a byte (memcpy) and a search
// for a 4-byte pattern at the very end (memmem). Through the view a job runs on its worker
// behind the progress dialog, which ends at its first 100 ms tick after the job: each view row
// counts that wait and prints its floor in its label rather than leaving it out. A fill or Add
// through the view first keeps a copy of the data for a cancel: BM_KeepForCancel times that copy
// beside a memcpy of the same size into fresh memory, the two taking turns. Counters (the same
// in every row, as the CSV output needs): "x baseline", the ratio to memset, memcpy or memmem
// measured in the same run, "beyond engine ms", the time a view row adds to its engine's, and
// "fresh memcpy ms", the memcpy into fresh memory beside the copy kept. The view rows are timed
// by the clock: their thread waits for the worker and the dialog's tick.

#include "hexview/CHexDlgCallback.h"
#include "hexview/IHexView.h"
#include "hexview/core/HexModify.h"
#include "hexview/core/HexSearch.h"
#include "hexview/core/HexUndo.h"
#include "hexview/dialogs/CHexDlgSearch.h"
#include "platform/ui/ComboBox.h"

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QWidget>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string.h> // memmem
#include <string>
#include <vector>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

namespace {

constexpr std::size_t kSize = std::size_t{256} << 20;
constexpr std::uint8_t kPattern[] = {0x12, 0x34, 0x56, 0x78};

// Milliseconds a round of each row, filled as the rows run (baselines and engines first).
std::map<std::string, double> g_ms;

std::vector<std::uint8_t>& Buffer(int which)
{
    static std::map<int, std::vector<std::uint8_t>> buffers;
    auto& buf = buffers[which];
    if (buf.empty()) {
        buf.assign(kSize, 0x5A); // every page touched before it is timed
        if (which == 2) // the search's data: the pattern at the very end only
            std::memcpy(buf.data() + kSize - sizeof kPattern, kPattern, sizeof kPattern);
    }
    return buf;
}

void Report(benchmark::State& state, double ms, const char* baseline);

// Times the rounds; reports GB/s, the milliseconds a round and the ratio to baseline if any.
template <class Body>
void Timed(benchmark::State& state, const std::string& row, const char* baseline, Body&& body)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    const double ms = elapsed.count() / static_cast<double>(state.iterations());
    g_ms[row] = ms;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
    Report(state, ms, baseline);
}

// GB/s and the ratio to the baseline (1 for a baseline itself).
void Report(benchmark::State& state, double ms, const char* baseline)
{
    state.counters["GB/s"] = static_cast<double>(kSize) / ms / 1e6;
    state.counters["x baseline"] = 1;
    if (baseline != nullptr) {
        if (const auto it = g_ms.find(baseline); it != g_ms.end())
            state.counters["x baseline"] = it->second / ms;
    }
    state.counters["beyond engine ms"] = 0;
    state.counters["fresh memcpy ms"] = 0;
}

// The time a view row adds to its engine's, and the progress dialog's floor.
void BeyondEngine(benchmark::State& state, const std::string& view, const std::string& engine)
{
    if (const auto it = g_ms.find(engine); it != g_ms.end())
        state.counters["beyond engine ms"] = g_ms[view] - it->second;
    state.SetLabel("floor " + std::to_string(CHexDlgCallback::TickMs) + " ms: the progress dialog's tick");
}

HEXMODIFYREQ FillRequest()
{
    static constexpr std::uint8_t kZero = 0;
    HEXMODIFYREQ req;
    req.mode = ModifyMode::RepeatData;
    req.data = SpanCByte(&kZero, 1);
    req.regions = {{0, kSize, 0}};
    return req;
}

HEXMODIFYREQ AddRequest()
{
    static constexpr std::uint8_t kOperand[8] = {0x35};
    HEXMODIFYREQ req;
    req.mode = ModifyMode::Operation;
    req.operation = DataOperation::Add;
    req.operandSize = 1;
    req.data = kOperand;
    req.regions = {{0, kSize, 0}};
    return req;
}

void Engine(const HEXMODIFYREQ& req)
{
    HexDataAccess data;
    HEXATTACH hab;
    hab.data = Buffer(0);
    hab.writable = true;
    data.Attach(hab);
    ProgressState progress(0, kSize);
    benchmark::DoNotOptimize(RunModify(data, req, progress, 1));
}

// A view in a window of its own with the data attached, as a host shows it.
struct ViewWindow {
    explicit ViewWindow(std::vector<std::uint8_t>& buf)
    {
        HEXATTACH hab;
        hab.data = buf;
        hab.writable = true;
        view->AttachData(hab);
        host.show();
    }
    QWidget host;
    IHexViewPtr view = CreateViewIn(host, {900, 600});
};

void BM_Memset(benchmark::State& state)
{
    auto& buf = Buffer(0);
    Timed(state, "memset", nullptr, [&] { std::memset(buf.data(), 0, buf.size()); });
}

void BM_Memcpy(benchmark::State& state)
{
    auto& dst = Buffer(0);
    auto& src = Buffer(1);
    Timed(state, "memcpy", nullptr, [&] { std::memcpy(dst.data(), src.data(), dst.size()); });
}

void BM_Memmem(benchmark::State& state)
{
    const auto& buf = Buffer(2);
    Timed(state, "memmem", nullptr,
          [&] { benchmark::DoNotOptimize(memmem(buf.data(), buf.size(), kPattern, sizeof kPattern)); });
}

void BM_EngineFill(benchmark::State& state)
{
    Timed(state, "engine fill", "memset", [req = FillRequest()] { Engine(req); });
}

void BM_EngineAdd(benchmark::State& state)
{
    Timed(state, "engine add", "memcpy", [req = AddRequest()] { Engine(req); });
}

// What the view keeps of data it is about to modify beyond the undo limit, to put back on a
// cancel: one copy of the 256 MiB, which a fill or Add through the view pays before it starts.
// Each round also copies the 256 MiB with memcpy into memory just allocated (its pages fresh, as
// the kept copy's are), so both meet the same machine; the row's time is the copy kept.
void BM_KeepForCancel(benchmark::State& state)
{
    HexDataAccess data;
    HEXATTACH hab;
    hab.data = Buffer(0);
    data.Attach(hab);
    const VecRegion whole{{0, kSize, 0}};
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double, std::milli> keeping{};
    std::chrono::duration<double, std::milli> copying{};
    for (auto _ : state) {
        auto start = Clock::now();
        {
            const std::unique_ptr<std::uint8_t[]> fresh(new std::uint8_t[kSize]);
            std::memcpy(fresh.get(), Buffer(0).data(), kSize);
            benchmark::DoNotOptimize(fresh.get());
            benchmark::ClobberMemory();
        }
        copying += Clock::now() - start;
        start = Clock::now();
        {
            const HexUndo::Snapshot kept = HexUndo::Take(data, whole);
            if (kept.kind != HexUndo::Snapshot::Kind::Kept)
                state.SkipWithError("nothing was kept");
        }
        const std::chrono::duration<double> took = Clock::now() - start;
        keeping += took;
        state.SetIterationTime(took.count());
    }
    const auto rounds = static_cast<double>(state.iterations());
    g_ms["keep"] = keeping.count() / rounds;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
    Report(state, g_ms["keep"], "memcpy");
    state.counters["fresh memcpy ms"] = copying.count() / rounds;
}

void BM_EngineSearch(benchmark::State& state)
{
    auto& buf = Buffer(2);
    const SearchSource src{[&buf](const HEXREGION& r) { return SpanByte(buf).subspan(r.offset, r.size); },
                           buf.size(), 0, false};
    const SearchQuery query{{std::begin(kPattern), std::end(kPattern)}, SearchRoutine::Bytes, 1, false};
    Timed(state, "engine search", "memmem", [&] {
        std::uint64_t at = 0;
        if (!FindPattern(src, query, at, 0, buf.size(), true, nullptr, true).hit || at != kSize - sizeof kPattern)
            state.SkipWithError("the pattern was not found at the end");
    });
}

void BM_ViewFill(benchmark::State& state)
{
    ViewWindow window(Buffer(0));
    const HEXMODIFYREQ req = FillRequest();
    Timed(state, "view fill", "memset", [&] { window.view->ModifyBytes(req); });
    BeyondEngine(state, "view fill", "engine fill");
}

void BM_ViewAdd(benchmark::State& state)
{
    ViewWindow window(Buffer(0));
    const HEXMODIFYREQ req = AddRequest();
    Timed(state, "view add", "memcpy", [&] { window.view->ModifyBytes(req); });
    BeyondEngine(state, "view add", "engine add");
}

// A search forward from the search dialog, as the user starts it: each round opens a fresh
// view and dialog (untimed), so each is a first search from offset 0.
void BM_ViewSearch(benchmark::State& state)
{
    auto& buf = Buffer(2);
    std::chrono::duration<double, std::milli> searching{};
    for (auto _ : state) {
        state.PauseTiming();
        {
            ViewWindow window(buf);
            window.view->RunCommand(HexCommand::CMD_SEARCH_DLG);
            auto* dlg = static_cast<CHexDlgSearch*>(window.view->GetWindowByKind(HexWindowKind::Search));
            dlg->combo(CHexDlgSearch::FindId)->setEditTextSilently(QStringLiteral("12345678"));
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            dlg->dispatchCommand(CHexDlgSearch::SearchForwardId);
            searching += std::chrono::steady_clock::now() - start;
            state.PauseTiming();
            const VecRegion found = window.view->GetSelection();
            if (found.empty() || found.front().offset != kSize - sizeof kPattern) {
                state.SkipWithError("the pattern was not found at the end");
                break;
            }
        }
        state.ResumeTiming();
    }
    const double ms = searching.count() / static_cast<double>(state.iterations());
    g_ms["view search"] = ms;
    Report(state, ms, "memmem");
    BeyondEngine(state, "view search", "engine search");
}

} // namespace

BENCHMARK(BM_Memset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memmem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeepForCancel)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ViewFill)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ViewAdd)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ViewSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv, true);
}
