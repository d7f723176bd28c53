// Replace All of a 1-byte pattern found 1,000,000 times in 16 MiB, as the search dialog runs it
// (search, then one modification of the view with its undo record and change marks), beside
// std::replace over the same buffer. The search runs where the dialog runs it when it has no
// thread: inline, without the progress dialog, whose 100 ms tick would only add a floor.
// Counters: kept_bytes_per_hit, what the view keeps afterwards (undo record and change marks)
// per hit, and peak_extra_bytes_per_hit, the most the heap grew during the Replace All, per hit.
// Goals: Replace All <= 10 x std::replace; kept_bytes_per_hit <= 32. Before it is timed, the data
// Replace All leaves is compared with std::replace's, byte for byte.

#include "hexview/IHexView.h"
#include "hexview/core/HexSearchState.h"

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QWidget>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

// Every allocation made through operator new is counted, so the benchmark can tell what the
// view keeps and how high the heap went. AddressSanitizer keeps operator new for itself: there
// the counters read -1.
#if defined(__SANITIZE_ADDRESS__)
#define TARVIX_COUNTS_HEAP 0
#else
#define TARVIX_COUNTS_HEAP 1
#endif

namespace {
std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_peak{0};

[[maybe_unused]] void Counted(void* p)
{
    const auto now = g_live.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed) +
                     static_cast<std::int64_t>(malloc_usable_size(p));
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}
} // namespace

#if TARVIX_COUNTS_HEAP
void* operator new(std::size_t n)
{
    void* p = std::malloc(n != 0 ? n : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    Counted(p);
    return p;
}

void operator delete(void* p) noexcept
{
    if (p == nullptr)
        return;
    g_live.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}
#endif

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

namespace {

constexpr std::size_t kArea = 16 * 1024 * 1024;
constexpr std::size_t kHits = 1000000;
constexpr std::uint8_t kFind = 0xA5;
constexpr std::uint8_t kReplace = 0x3C;

// 16 MiB of pseudo-random bytes holding kFind exactly kHits times, spread evenly.
const std::vector<std::uint8_t>& Original()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<std::uint8_t> b(kArea);
        std::uint32_t x = 2463534242u;
        for (auto& byte : b) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            byte = static_cast<std::uint8_t>(x);
            if (byte == kFind)
                byte = 0x5A;
        }
        for (std::size_t i = 0; i < kHits; ++i)
            b[i * kArea / kHits] = kFind;
        return b;
    }();
    return bytes;
}

// The heap's growth from a starting point: what stays, and the most it reached.
class HeapWatch {
public:
    void Start()
    {
        m_base = g_live.load();
        g_peak.store(m_base);
    }
    [[nodiscard]] double Kept() const { return static_cast<double>(g_live.load() - m_base); }
    [[nodiscard]] double Peak() const { return static_cast<double>(g_peak.load() - m_base); }

private:
    std::int64_t m_base{};
};

// Both benchmarks report the same counters, as CSV output of interleaved runs needs.
void ReportPerHit(benchmark::State& state, double kept, double peak)
{
    state.counters["kept_bytes_per_hit"] = TARVIX_COUNTS_HEAP ? kept / kHits : -1;
    state.counters["peak_extra_bytes_per_hit"] = TARVIX_COUNTS_HEAP ? peak / kHits : -1;
}

// The dialog's side of the search: the view's data and modifications, the long job run inline.
class InlineHost final : public ISearchHost {
public:
    explicit InlineHost(IHexView& view) : m_view(view) {}
    [[nodiscard]] SearchSource Source() const override
    {
        IHexView* view = &m_view;
        return {[view](const HEXREGION& r) { return view->GetDataSpan(r); }, m_view.GetDataSize(),
                m_view.GetCacheSize(), m_view.UsesDataProvider()};
    }
    bool ModifyBytes(const HEXMODIFYREQ& req) override { return m_view.ModifyBytes(req); }
    bool RunLong(std::string_view, std::uint64_t, std::uint64_t, const std::function<void(ProgressState&)>& job) override
    {
        ProgressState progress(0, m_view.GetDataSize());
        job(progress);
        return true;
    }

private:
    IHexView& m_view;
};

void BM_ReplaceAllMillionHits(benchmark::State& state)
{
    std::vector<std::uint8_t> buf = Original();
    QWidget window;
    auto view = CreateViewIn(window, {800, 600}, false);
    HEXATTACH hab;
    hab.data = buf;
    hab.writable = true;
    InlineHost host(*view);

    SearchRequest request;
    request.action = SearchAction::ReplaceAll;
    request.mode = SearchMode::HexBytes;
    request.findText = u"A5";
    request.replaceText = u"3C";
    request.stepText = u"1";
    request.limitText = u"2000000";
    request.dataSize = kArea;

    // The data as it was, a fresh undo list and no change marks.
    const auto reset = [&] {
        std::copy(Original().begin(), Original().end(), buf.begin());
        view->AttachData(hab); // empties the undo lists
        view->ClearChangeMarks();
    };
    // Replace All as the dialog runs it; false, with the benchmark skipped, when it falls short.
    const auto replaceAll = [&](HexSearchState& search) {
        if (!search.Prepare(request).run) {
            state.SkipWithError("the request was refused");
            return false;
        }
        const RunOutcome outcome = search.Run(host);
        if (outcome.status != SearchStatus::Replaced || outcome.count != kHits) {
            state.SkipWithError("not every occurrence was replaced");
            return false;
        }
        return true;
    };

    // Before any timing: the data replaced must be std::replace's, byte for byte.
    reset();
    if (HexSearchState check; !replaceAll(check))
        return;
    std::vector<std::uint8_t> expected = Original();
    std::replace(expected.begin(), expected.end(), kFind, kReplace);
    if (buf != expected) {
        state.SkipWithError("the data replaced differs from std::replace's");
        return;
    }

    double kept = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        HexSearchState search;
        HeapWatch heap;
        heap.Start();
        state.ResumeTiming();

        const bool replaced = replaceAll(search);

        state.PauseTiming();
        if (!replaced)
            return;
        peak = heap.Peak();
        search = HexSearchState{}; // what the search keeps is not the view's
        kept = heap.Kept();
        state.ResumeTiming();
    }
    ReportPerHit(state, kept, peak);

    // One undo brings every byte back.
    view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
    if (buf != Original())
        state.SkipWithError("undo did not restore the data");
}

void BM_StdReplaceMillionHits(benchmark::State& state)
{
    std::vector<std::uint8_t> buf = Original();
    HeapWatch heap;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(Original().begin(), Original().end(), buf.begin());
        heap.Start();
        state.ResumeTiming();
        std::replace(buf.begin(), buf.end(), kFind, kReplace);
        benchmark::ClobberMemory();
    }
    ReportPerHit(state, heap.Kept(), heap.Peak());
}

} // namespace

BENCHMARK(BM_ReplaceAllMillionHits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdReplaceMillionHits)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
