// Structure templates at scale: applying N templates must grow as N log N, and a paint over
// 100,000 applications must cost about what a paint over one does when both show the same fields.

#include "hexview/IHexView.h"
#include "hexview/core/HexTemplateStore.h"

#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

namespace {

class NoViewHost final : public IHexTemplateHost {
public:
    bool HasData() const override { return false; }
    void OnTemplatesChanged(bool) override {}
};

// A 16-byte record of three leaves; a template holds `count` of them back to back.
std::unique_ptr<TemplateDef> Records(std::int64_t count)
{
    return ParseTemplate(R"({"TemplateName":"r","CustomTypes":[{"TypeName":"Rec","Fields":[)"
                         R"({"name":"a","type":"int"},{"name":"b","type":"short"},{"name":"c","size":10}]}],)"
                         R"("Data":{"Fields":[{"name":"r","type":"Rec","array":)" +
                         std::to_string(count) + "}]}}");
}

// N applications of one record at scattered offsets, many of them overlapping, then one look-up.
void BM_ApplyTemplates(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::mt19937_64 gen(37);
    std::uniform_int_distribution<std::uint64_t> at(0, n * 16);
    std::vector<std::uint64_t> offsets(n);
    for (auto& offset : offsets)
        offset = at(gen);

    NoViewHost host;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<CHexTemplates>(host);
        const std::int32_t id = store->AddTemplate(Records(1));
        state.ResumeTiming();
        for (const std::uint64_t offset : offsets)
            benchmark::DoNotOptimize(store->ApplyTemplate(offset, id));
        // The first look-up after them counts too: it builds what painting and tooltips use.
        benchmark::DoNotOptimize(store->FieldAtOffset(offsets.front()));
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

// 1,600,000 bytes of records, shown as N applications that tile the data: the same fields at the
// same bytes whatever N is, so only finding them costs more with more applications.
void BM_PaintWithApplications(benchmark::State& state)
{
    constexpr std::int64_t kRecords = 100'000;
    const std::int64_t n = state.range(0);
    const std::int64_t perApp = kRecords / n;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(kRecords * 16), 0x11);

    QWidget host;
    auto view = CreateViewIn(host, {1000, 800});
    HEXATTACH hab;
    hab.data = data;
    view->AttachData(hab);

    auto& store = static_cast<CHexTemplates&>(*view->GetTemplateStore());
    const std::int32_t id = store.AddTemplate(Records(perApp));
    for (std::int64_t i = 0; i < n; ++i)
        store.ApplyTemplate(static_cast<std::uint64_t>(i * perApp * 16), id);
    view->ScrollToOffset(data.size() / 2, 0);

    QWidget* wnd = view->GetWindowByKind(HexWindowKind::View);
    QImage image(wnd->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        wnd->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(BM_ApplyTemplates)->Arg(1000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintWithApplications)->Arg(1)->Arg(100'000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
