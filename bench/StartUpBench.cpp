// Building the main window on the bundled sample data up to its first drawn frame, with the
// real device layer and no programmer: what start-up costs besides loading Qt and its fonts
// (bench/compare.sh times the whole process beside a bare Qt dialog).

#include "app/CpellucorDlg.h"
#include "chips/families/Families.h"
#include "chips/optiondlg/QtChipDialogs.h"
#include "platform/Paths.h"
#include "platform/hid/HidapiBackend.h"
#include "platform/hid/UdevWatcher.h"
#include "platform/ui/MessageBoxService.h"
#include "res/Resources.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>

namespace tarvix::bench {
namespace {

void BM_MainWindowToFirstFrame(benchmark::State& state)
{
    Paths::setCurrentDir(std::filesystem::path(TARVIX_DATA));
    Paths::setProgramDir(std::filesystem::path(TARVIX_DATA));
    MessageBoxResponder boxes; // a box never waits for a person here
    HidapiBackend hid;
    UdevWatcher deviceEvents;
    ChipRegistry chips;
    RegisterAllChips(chips);
    QtChipDialogs chipDialogs;
    for (auto _ : state) {
        CpellucorDlg dialog({hid, deviceEvents, chips, chipDialogs});
        dialog.createModeless();
        QEventLoop untilDrawn;
        QObject::connect(&dialog, &DialogBase::firstFrameDrawn, &untilDrawn, &QEventLoop::quit);
        dialog.show();
        untilDrawn.exec();
    }
    if (!boxes.calls().empty()) state.SkipWithError("a message box came up");
}

BENCHMARK(BM_MainWindowToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvix::bench

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tarvix::InitResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
