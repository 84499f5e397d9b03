// The benchmarks' common start: offscreen unless told otherwise, the program's look, modal boxes
// answered silently, the teaching texts' folder as working folder; `prepare` runs before the
// measures and `finish` after them.
#pragma once

#include "app/program.h"
#include "widgets/message_box.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <functional>

inline int runBenchmarks(int argc, char **argv, const std::function<void()> &prepare = {},
                         const std::function<void()> &finish = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setUpApplication();
    MessageBox::setRecorder([](MessageBox::Kind, const QString &) {});
    QDir::setCurrent(QStringLiteral(PORTAIL_TEXTS_DIR));
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (finish)
        finish();
    return 0;
}
