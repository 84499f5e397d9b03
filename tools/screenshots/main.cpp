// Writes one PNG per page of the main window, of the variables window, and of the mock-up on
// each page where it shows and in a few states of its scene,
// into the folder given: `screenshots <folder>`, run from the folder of the teaching texts.
// It uses the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "app/program.h"
#include "app/tform1.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/message_box.h"
#include "widgets/panel.h"
#include "window_parts.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <cstdio>

namespace {
void save(QWidget *window, const QDir &folder, const QString &name)
{
    QApplication::processEvents();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!window->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    setUpApplication();
    // Nobody answers a modal box here: print its text instead.
    MessageBox::setRecorder([](MessageBox::Kind, const QString &text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    createWindows();
    Form1->show();
    save(Finfo, folder, QStringLiteral("variables"));
    for (int page = 0; page < mainParts().PageControl1->count(); ++page) {
        mainParts().PageControl1->setCurrentIndex(page);
        save(Form1, folder, QStringLiteral("main-page%1").arg(page));
        if (fmaquette->isVisible())
            save(fmaquette, folder, QStringLiteral("mockup-page%1").arg(page));
    }

    // The mock-up in a few states: each vehicle at its start, the gate open, the remote shown.
    mainParts().PageControl1->setCurrentIndex(0);
    const auto place = [](auto edit) {
        InstallationState state = fmaquette->installation();
        edit(state);
        fmaquette->place(state);
    };
    place([](InstallationState &state) {
        state.vehicle(Vehicle::Incoming) = {.place = {624, 44}, .shown = true};
    });
    mockupParts().Image1->sendToBack();
    save(fmaquette, folder, QStringLiteral("mockup-incoming"));
    place([](InstallationState &state) {
        state.vehicle(Vehicle::Incoming).shown = false;
        state.vehicle(Vehicle::Outgoing) = {.place = {-4, 244}, .shown = true};
    });
    mockupParts().Image6->bringToFront();
    save(fmaquette, folder, QStringLiteral("mockup-outgoing"));
    place([](InstallationState &state) {
        state.vehicle(Vehicle::Outgoing).shown = false;
        state.gate = Installation::gateOpen;
    });
    mockupParts().Panel4->show();
    save(fmaquette, folder, QStringLiteral("mockup-open-remote"));
    destroyWindows();
    return 0;
}
