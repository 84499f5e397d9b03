// Start-up to the first shown window, and the cost of writing a variable, each beside a
// baseline measured in the same run (a bare window shown; a bare table cell written). Under a
// real X server with a window manager, also the program started as a process: the time to its
// main window mapped by the window manager and its resident memory 3 s after start, beside B0f
// (baseline b0f: the program's three windows with a line of text each, Qt alone) and, for
// reference, B0 (cpu_share bare: one bare window from a binary that carries the program's code),
// in interleaved runs.
#include "app/tform1.h"
#include "bench_main.h"
#include "variables/tfinfo.h"
#include "widgets/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {
void BM_BaselineBareWindowShown(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget window;
        window.resize(1016, 741);
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BaselineBareWindowShown)->Unit(benchmark::kMillisecond);

void BM_StartupToFirstShownWindow(benchmark::State &state)
{
    for (auto _ : state) {
        createWindows();
        Form1->show();
        QApplication::processEvents();
        state.PauseTiming();
        destroyWindows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstShownWindow)->Unit(benchmark::kMillisecond);

void BM_BaselineTableCellWrite(benchmark::State &state)
{
    QTableWidget table(2, 2);
    table.setItem(1, 1, new QTableWidgetItem(QStringLiteral("0")));
    int i = 0;
    for (auto _ : state)
        table.item(1, 1)->setText((++i & 1) ? QStringLiteral("1") : QStringLiteral("0"));
}
BENCHMARK(BM_BaselineTableCellWrite);

void BM_VariableWriteChanged(benchmark::State &state)
{
    createWindows();
    int i = 0;
    for (auto _ : state)
        Finfo->setVariable("copt", (++i & 1) ? QStringLiteral("1") : QStringLiteral("0"));
    destroyWindows();
}
BENCHMARK(BM_VariableWriteChanged);

void BM_VariableWriteUnchanged(benchmark::State &state)
{
    createWindows();
    for (auto _ : state)
        Finfo->setVariable("copt", QStringLiteral("0"));
    destroyWindows();
}
BENCHMARK(BM_VariableWriteUnchanged);
double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double residentMb(pid_t pid)
{
    FILE *status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!status)
        return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1)
            break;
    std::fclose(status);
    return double(kb) / 1024.0;
}

struct StartFigures {
    double mappedMs;
    double residentMb;
};

// The main window is 1016 x 741; the other windows, mapped before it, are smaller. The frame
// the window manager maps around it is at least that large.
constexpr int mainWidth = 1016;
constexpr int mainHeight = 741;
constexpr double residentAfterMs = 3000;
constexpr int giveUpMs = 15000;

// Starts the command in the folder and watches the root window for the window manager mapping
// the main window's frame. The time runs from just before the process is made.
std::optional<StartFigures> startOnce(xcb_connection_t *x, xcb_window_t root,
                                      const std::vector<std::string> &command, const char *folder)
{
    while (xcb_generic_event_t *stale = xcb_poll_for_event(x))
        std::free(stale);
    const double start = monotonicMs();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder) != 0)
            _exit(127);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        std::vector<char *> argv;
        for (const std::string &arg : command)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0)
        return std::nullopt;

    std::optional<double> mapped;
    pollfd watch{xcb_get_file_descriptor(x), POLLIN, 0};
    while (!mapped && monotonicMs() - start < giveUpMs) {
        xcb_generic_event_t *event = xcb_poll_for_event(x);
        if (!event) {
            poll(&watch, 1, 50);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const double at = monotonicMs();
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            xcb_get_geometry_reply_t *geometry =
                xcb_get_geometry_reply(x, xcb_get_geometry(x, map->window), nullptr);
            if (geometry && map->event == root && geometry->width >= mainWidth &&
                geometry->height >= mainHeight)
                mapped = at - start;
            std::free(geometry);
        }
        std::free(event);
    }
    std::optional<StartFigures> figures;
    if (mapped) {
        const double wait = start + residentAfterMs - monotonicMs();
        if (wait > 0)
            usleep(useconds_t(wait * 1000));
        figures = StartFigures{*mapped, residentMb(pid)};
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return figures;
}

struct Spread {
    double min;
    double median;
    double max;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

// One iteration starts both processes, the order alternating; the manual time is the program's.
// The counters are the medians, the ratios of the medians, and the program's min and max.
void BM_ProcessStartToMainWindowMapped(benchmark::State &state)
{
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        xcb_disconnect(x);
        state.SkipWithError("needs DISPLAY: an X server with a window manager");
        return;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    std::vector<std::vector<std::string>> commands = {
        {PORTAIL_PROGRAM},
        {PORTAIL_BASELINE, "b0f", "60"},
        {PORTAIL_CPU_SHARE, "bare", "60"},
    };
    std::vector<std::string> names = {"program", "B0f", "B0"};
    // Another build of the program, a change's before or after, measured in the same rounds.
    if (const QByteArray other = qgetenv("PORTAIL_OTHER_PROGRAM"); !other.isEmpty()) {
        commands.push_back({other.toStdString()});
        names.push_back("other");
    }
    std::vector<std::vector<double>> mapped(commands.size());
    std::vector<std::vector<double>> resident(commands.size());
    // The program keeps its speed in its working folder when it ends: each runs in a copy of the
    // teaching texts, so that the shipped folder, which the tests copy, stays as it is.
    QTemporaryDir folder;
    for (const QFileInfo &text : QDir(QStringLiteral(PORTAIL_TEXTS_DIR)).entryInfoList(QDir::Files))
        QFile::copy(text.filePath(), folder.filePath(text.fileName()));
    const QByteArray folderPath = QFile::encodeName(folder.path());
    int round = 0;
    for (auto _ : state) {
        double programMs = 0;
        for (std::size_t k = 0; k < commands.size(); ++k) {
            const std::size_t which = (k + std::size_t(round)) % commands.size();
            const std::optional<StartFigures> figures =
                startOnce(x, root, commands[which], folderPath.constData());
            if (!figures) {
                state.SkipWithError("no main window mapped: is a window manager running?");
                break;
            }
            mapped[which].push_back(figures->mappedMs);
            resident[which].push_back(figures->residentMb);
            if (which == 0)
                programMs = figures->mappedMs;
        }
        state.SetIterationTime(programMs / 1e3);
        ++round;
    }
    xcb_disconnect(x);
    for (const std::vector<double> &runs : mapped)
        if (runs.empty() || runs.size() != mapped[0].size())
            return;

    std::printf("%zu interleaved runs, min / median / max; ratio of the program's median to each\n",
                mapped[0].size());
    const Spread programMap = spreadOf(mapped[0]);
    const Spread programRss = spreadOf(resident[0]);
    for (std::size_t which = 0; which < commands.size(); ++which) {
        const Spread map = spreadOf(mapped[which]);
        const Spread rss = spreadOf(resident[which]);
        std::printf("  %-8s mapped %.1f / %.1f / %.1f ms", names[which].c_str(), map.min, map.median,
                    map.max);
        if (which > 0)
            std::printf(" (ratio %.2f)", programMap.median / map.median);
        std::printf(", resident 3 s after start %.1f / %.1f / %.1f MB", rss.min, rss.median, rss.max);
        if (which > 0)
            std::printf(" (ratio %.2f)", programRss.median / rss.median);
        std::printf("\n");
    }
    const Spread b0fMap = spreadOf(mapped[1]);
    const Spread b0fRss = spreadOf(resident[1]);
    state.counters["map_ms"] = programMap.median;
    state.counters["b0f_map_ms"] = b0fMap.median;
    state.counters["map_ratio_b0f"] = programMap.median / b0fMap.median;
    state.counters["map_ratio_b0"] = programMap.median / spreadOf(mapped[2]).median;
    state.counters["rss_MB"] = programRss.median;
    state.counters["b0f_rss_MB"] = b0fRss.median;
    state.counters["rss_ratio_b0f"] = programRss.median / b0fRss.median;
    state.counters["rss_ratio_b0"] = programRss.median / spreadOf(resident[2]).median;
    if (commands.size() > 3) {
        state.counters["map_ratio_other"] = programMap.median / spreadOf(mapped[3]).median;
        state.counters["rss_ratio_other"] = programRss.median / spreadOf(resident[3]).median;
    }
}
BENCHMARK(BM_ProcessStartToMainWindowMapped)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
