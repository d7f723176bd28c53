#pragma once
// What the benchmarks that draw share: a hex view made in a window of the benchmark's own, and
// the main(), a QApplication on the offscreen platform unless another is named around Google
// Benchmark's own start and end.
#include "hexview/IHexView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

// A hex view over the whole of `host`, which takes `size`.
inline HEXVIEW::IHexViewPtr CreateViewIn(QWidget& host, QSize size, bool statusBar = true)
{
    host.resize(size);
    auto view = HEXVIEW::NewHexView();
    HEXVIEW::HEXCREATE hcs;
    hcs.parent = &host;
    hcs.rect = QRect(QPoint(0, 0), size);
    hcs.statusBar = statusBar;
    view->Create(hcs);
    return view;
}

inline int RunQtBenchmarks(int argc, char** argv, bool quiet = false)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes on what it cannot do would bury the table.
    if (quiet)
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
