// One paint of a full hex view window, for data of 1 KiB, 1 GiB and a provider-backed 4 GiB.
// The three must cost about the same: a paint reads and formats only the visible lines.

#include "hexview/IHexView.h"

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QWidget>

#include <sys/mman.h>

#include <cstdint>
#include <vector>

using namespace HEXVIEW;

namespace {

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kGiB = kKiB * kKiB * kKiB;

// Anonymous memory allocated page by page on first touch, so 1 GiB costs only what a paint reads.
class LazyBuffer {
public:
    explicit LazyBuffer(std::uint64_t size) : m_size(size)
    {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        m_data = p == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(p);
    }
    ~LazyBuffer()
    {
        if (m_data != nullptr)
            munmap(m_data, m_size);
    }
    LazyBuffer(const LazyBuffer&) = delete;
    LazyBuffer& operator=(const LazyBuffer&) = delete;

    [[nodiscard]] SpanByte Span() const { return m_data != nullptr ? SpanByte(m_data, m_size) : SpanByte{}; }

private:
    std::uint8_t* m_data{};
    std::uint64_t m_size;
};

// Fills each request with a pattern, as a host reading a device or a file would.
class PatternProvider final : public IHexDataProvider {
public:
    void OnHexGetData(HEXDATAREQUEST& req) override
    {
        m_buf.resize(static_cast<std::size_t>(req.region.size));
        for (std::size_t i = 0; i < m_buf.size(); ++i)
            m_buf[i] = static_cast<std::uint8_t>((req.region.offset + i) * 7);
        req.data = m_buf;
    }
    void OnHexSetData(const HEXDATAREQUEST&) override {}

private:
    std::vector<std::uint8_t> m_buf;
};

void PaintFullWindow(benchmark::State& state, const HEXATTACH& hab)
{
    if (hab.data.empty()) {
        state.SkipWithError("no memory for the data");
        return;
    }
    QWidget host;
    auto view = CreateViewIn(host, {1000, 800});
    view->AttachData(hab);

    // Scroll to the middle, with the caret, a selection and a change mark in view.
    const std::uint64_t middle = hab.data.size() / 2;
    view->ScrollToOffset(middle, 0);
    view->SetCaretOffset(middle, true, false);
    view->SetSelection({{middle - 64, 256, 0}}, false, false);
    const std::uint8_t byte = 0x5A;
    HEXMODIFYREQ req;
    req.data = std::span(&byte, 1);
    req.regions = {{middle + 3, 1, 1}};
    view->ModifyBytes(req);

    QWidget* wnd = view->GetWindowByKind(HexWindowKind::View);
    QImage image(wnd->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        wnd->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Paint_1KiB(benchmark::State& state)
{
    std::vector<std::uint8_t> data(kKiB, 0x11);
    HEXATTACH hab;
    hab.data = data;
    hab.writable = true;
    PaintFullWindow(state, hab);
}

void BM_Paint_1GiB(benchmark::State& state)
{
    const LazyBuffer data(kGiB);
    HEXATTACH hab;
    hab.data = data.Span();
    hab.writable = true;
    PaintFullWindow(state, hab);
}

void BM_Paint_4GiB_Provider(benchmark::State& state)
{
    PatternProvider provider;
    HEXATTACH hab;
    hab.data = SpanByte(static_cast<std::uint8_t*>(nullptr), 4 * kGiB); // a provider: only the size counts
    hab.dataProvider = &provider;
    hab.writable = true;
    PaintFullWindow(state, hab);
}

} // namespace

BENCHMARK(BM_Paint_1KiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_1GiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint_4GiB_Provider)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
