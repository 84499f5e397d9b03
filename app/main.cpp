// The program: creates its windows, shows the main window and runs the event loop.
#include "app/exercises.h"
#include "app/external_control.h"
#include "app/faults.h"
#include "app/program.h"
#include "app/tform1.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <thread>

namespace {
// From the start until the three windows have been shown and painted, on a slow machine too.
constexpr int startSettledMs = 1500;
} // namespace

int main(int argc, char *argv[])
{
    catchTermination();
    // The faults and the exercise file are read before anything is shown: a wrong name or a
    // broken file stops here.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const FaultRequest request = parseFaultArguments(arguments);
    if (request.quit) {
        std::fputs(request.output.toLocal8Bit().constData(), stdout);
        std::fputs(request.error.toLocal8Bit().constData(), stderr);
        return request.exitCode;
    }
    const ModbusOption modbus = parseModbusArguments(arguments);
    if (modbus.quit) {
        std::fputs(modbus.error.toLocal8Bit().constData(), stderr);
        return modbus.exitCode;
    }

    // One heap for the few threads: an arena of its own for the thread below would keep, for the
    // whole run, the few hundred kilobytes that fontconfig's reading leaves free there.
    mallopt(M_ARENA_MAX, 1);
    // Fontconfig reads its whole configuration when the first text is measured, the largest single
    // cost of the start; read on another core while the application connects to the display, it
    // is ready by the time the first window measures its labels.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    setUpApplication();
    fontConfiguration.join();
    // An exercise file's faults are active from the windows' creation, as --panne's are: the
    // stuck sensors are the state the session starts in.
    createWindows(request.exercise ? faultsNamed(request.exercise->faults) : request.faults);
    closeOnTermination();
    if (modbus.wanted) {
        if (const QString error = externalControl->start(modbus.address, modbus.port); !error.isEmpty()) {
            std::fputs(QStringLiteral("portail : %1\n").arg(error).toLocal8Bit().constData(), stderr);
            destroyWindows();
            return 2;
        }
    }
    Form1->show();
    // The start's scratch (pictures decoded, fonts measured, windows laid out) goes back to the
    // system once the windows are up; the heap keeps only what the run holds.
    QTimer::singleShot(startSettledMs, [] { malloc_trim(0); });
    if (request.exercise)
        exerciseDesk->start(*request.exercise);
    const int status = QApplication::exec();
    destroyWindows();
    return status;
}
