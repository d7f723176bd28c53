// Replace All of a 1-byte pattern found 1,000,000 times in 16 MiB, as the search dialog runs it
// (search, then one modification of the view with its undo record and change marks), beside
// std::replace over the same data with the same hits. The search runs where the dialog runs it
// when it has no thread: inline, without the progress dialog, whose 100 ms tick would only add a
// floor. The heap is kept warm for the whole run (nothing is handed back to the system, nothing
// is mapped apart), so both sides work on memory already touched; what a first Replace All pays
// to touch fresh memory has a row of its own:
//   - BM_ReplaceAllMillionHits and BM_StdReplaceMillionHits, the pair;
//   - BM_ReplaceAllFirstTouch: each round hands the free heap back to the system first, so
//     Replace All runs on fresh memory, then runs it again on the memory that touched, and
//     copies as many bytes as the heap grew at most with memcpy into memory just mapped.
// Counters (the same in every row, as the CSV output needs): kept_bytes_per_hit, what the view
// keeps afterwards (undo record and change marks) per hit; peak_extra_bytes_per_hit, the most the
// heap grew during the Replace All, per hit; first_touch_ms, a Replace All on fresh memory less
// one on memory touched before; fresh_memcpy_ms, the memcpy of the peak bytes into fresh memory.
// Goals: Replace All <= 10 x std::replace; kept_bytes_per_hit <= 32; peak_extra_bytes_per_hit <=
// 2 x kept_bytes_per_hit; first_touch_ms <= 2 x fresh_memcpy_ms. Before anything is timed, the
// data Replace All leaves is compared with std::replace's, byte for byte.

#include "hexview/IHexView.h"
#include "hexview/core/HexSearchState.h"

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QWidget>

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Every benchmark reports the same counters, as CSV output of interleaved runs needs.
struct PerHit {
    double kept{};
    double peak{};
    double firstTouchMs{};
    double freshMemcpyMs{};
};
void Report(benchmark::State& state, const PerHit& r)
{
    state.counters["kept_bytes_per_hit"] = TARVIX_COUNTS_HEAP ? r.kept / kHits : -1;
    state.counters["peak_extra_bytes_per_hit"] = TARVIX_COUNTS_HEAP ? r.peak / kHits : -1;
    state.counters["first_touch_ms"] = r.firstTouchMs;
    state.counters["fresh_memcpy_ms"] = r.freshMemcpyMs;
}

// Memory mapped apart from the heap, as fresh as the system gives it.
class Mapped {
public:
    explicit Mapped(std::size_t size)
        : m_size(std::max<std::size_t>(size, 1))
        , m_p(mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))
    {
        if (m_p == MAP_FAILED)
            throw std::bad_alloc();
    }
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;
    ~Mapped() { munmap(m_p, m_size); }
    [[nodiscard]] std::uint8_t* data() const { return static_cast<std::uint8_t*>(m_p); }

private:
    std::size_t m_size;
    void* m_p;
};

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

// A view over a copy of the data, and Replace All through it as the dialog runs it.
class ReplaceRig {
public:
    explicit ReplaceRig(benchmark::State& state)
        : m_state(state)
    {
        m_hab.data = m_buf;
        m_hab.writable = true;
        m_request.action = SearchAction::ReplaceAll;
        m_request.mode = SearchMode::HexBytes;
        m_request.findText = u"A5";
        m_request.replaceText = u"3C";
        m_request.stepText = u"1";
        m_request.limitText = u"2000000";
        m_request.dataSize = kArea;
    }

    // The data as it was, a fresh undo list and no change marks.
    void Reset()
    {
        std::copy(Original().begin(), Original().end(), m_buf.begin());
        m_view->AttachData(m_hab); // empties the undo lists
        m_view->ClearChangeMarks();
    }

    // Replace All as the dialog runs it; false, with the benchmark skipped, when it falls short.
    // What the search keeps is not the view's: it is gone when this returns.
    bool ReplaceAll()
    {
        HexSearchState search;
        if (!search.Prepare(m_request).run) {
            m_state.SkipWithError("the request was refused");
            return false;
        }
        const RunOutcome outcome = search.Run(m_host);
        if (outcome.status != SearchStatus::Replaced || outcome.count != kHits) {
            m_state.SkipWithError("not every occurrence was replaced");
            return false;
        }
        return true;
    }

    // One Replace All from the data as it was, whose data must be std::replace's, byte for byte.
    bool Check()
    {
        Reset();
        if (!ReplaceAll())
            return false;
        std::vector<std::uint8_t> expected = Original();
        std::replace(expected.begin(), expected.end(), kFind, kReplace);
        if (m_buf != expected) {
            m_state.SkipWithError("the data replaced differs from std::replace's");
            return false;
        }
        return true;
    }

    // One undo must bring every byte back.
    void CheckUndo()
    {
        m_view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
        if (m_buf != Original())
            m_state.SkipWithError("undo did not restore the data");
    }

private:
    benchmark::State& m_state;
    std::vector<std::uint8_t> m_buf = Original();
    QWidget m_window;
    IHexViewPtr m_view = CreateViewIn(m_window, {800, 600}, false);
    HEXATTACH m_hab;
    InlineHost m_host{*m_view};
    SearchRequest m_request;
};

void BM_ReplaceAllMillionHits(benchmark::State& state)
{
    ReplaceRig rig(state);
    if (!rig.Check())
        return;
    PerHit report;
    for (auto _ : state) {
        state.PauseTiming();
        rig.Reset();
        HeapWatch heap;
        heap.Start();
        state.ResumeTiming();

        const bool replaced = rig.ReplaceAll();

        state.PauseTiming();
        if (!replaced)
            return;
        report.peak = heap.Peak();
        report.kept = heap.Kept();
        state.ResumeTiming();
    }
    Report(state, report);
    rig.CheckUndo();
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
    Report(state, {heap.Kept(), heap.Peak()});
}

// What a Replace All pays to touch memory the heap has not used before. Each round hands the
// heap's free memory back to the system and times a Replace All (its time is the row's), then
// one on the memory that one touched, then a memcpy of as many bytes as the heap grew at most
// into memory just mapped.
void BM_ReplaceAllFirstTouch(benchmark::State& state)
{
    ReplaceRig rig(state);
    if (!rig.Check())
        return;
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::duration<double, std::milli>;
    const auto timed = [](auto&& f) {
        const auto start = Clock::now();
        const bool done = f();
        return std::pair{done, Ms(Clock::now() - start)};
    };
    Ms beyond{};
    Ms copying{};
    PerHit report;
    for (auto _ : state) {
        rig.Reset();
        malloc_trim(0);
        HeapWatch heap;
        heap.Start();
        const auto [fresh, freshTime] = timed([&] { return rig.ReplaceAll(); });
        report.peak = heap.Peak();
        report.kept = heap.Kept();
        rig.Reset();
        const auto [touched, touchedTime] = timed([&] { return rig.ReplaceAll(); });
        if (!fresh || !touched)
            return;
        const auto peak = static_cast<std::size_t>(std::max(report.peak, 0.0));
        const Mapped from(peak);
        std::memset(from.data(), 0x5A, peak);
        const Mapped into(peak);
        const auto copyStart = Clock::now();
        std::memcpy(into.data(), from.data(), peak);
        benchmark::DoNotOptimize(into.data());
        benchmark::ClobberMemory();
        const Ms copyTime = Clock::now() - copyStart;
        beyond += freshTime - touchedTime;
        copying += copyTime;
        state.SetIterationTime(std::chrono::duration<double>(freshTime).count());
    }
    const auto rounds = static_cast<double>(state.iterations());
    report.firstTouchMs = beyond.count() / rounds;
    report.freshMemcpyMs = copying.count() / rounds;
    Report(state, report);
    rig.CheckUndo();
}

} // namespace

BENCHMARK(BM_ReplaceAllMillionHits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdReplaceMillionHits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllFirstTouch)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv)
{
    // The heap stays warm: no block gets a mapping of its own, and nothing freed goes back to the
    // system (unless a round of the first-touch row hands it back on purpose).
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    return RunQtBenchmarks(argc, argv);
}
