// Shortcuts of whole windows and the objects that give the board and the mock-up their keys.
#include "app/keyboard.h"

#include "app/board_keys.h"
#include "app/exercises.h"
#include "app/fault_windows.h"
#include "app/shortcuts_window.h"
#include "app/tform1.h"
#include "chrono/chrono_chart.h"
#include "chrono/tfchrono.h"
#include "journal/tfjournal.h"
#include "mockup/mockup_keys.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/key_repeat_filter.h"
#include "widgets/names.h"
#include "widgets/window_actions.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <initializer_list>

namespace {
// One wheel step of the chart's zoom per key press.
constexpr double zoomStep = 1.0;

QList<QWidget *> programWindows()
{
    QList<QWidget *> windows;
    for (QWidget *window :
         std::initializer_list<QWidget *>{Form1, fmaquette, Finfo, Fchrono, Fjournal, Fraccourcis})
        if (window)
            windows.append(window);
    return windows;
}

QAction *addShortcut(QWidget *window, std::string_view name, const QKeySequence &keys)
{
    QAction *action = windowAction(window, name, QString(), keys);
    window->addAction(action);
    return action;
}

// Next or previous page, round the five as a click on the tab would pick it.
void stepPage(int step)
{
    QTabWidget *pages = Form1->pageControl();
    pages->setCurrentIndex((pages->currentIndex() + step + pages->count()) % pages->count());
}

void activate(QWidget *window)
{
    window->raise();
    window->activateWindow();
}
} // namespace

QWidget *nextProgramWindow(QWidget *from)
{
    const QList<QWidget *> windows = programWindows();
    const qsizetype at = windows.indexOf(from);
    for (qsizetype i = 1; i <= windows.size(); ++i) {
        QWidget *candidate = windows[(at + i) % windows.size()];
        if (candidate->isVisible())
            return candidate;
    }
    return from;
}

void addWindowKeys(QWidget *window)
{
    QObject::connect(addShortcut(window, "aRaccourcis", QKeySequence(Qt::Key_F1)), &QAction::triggered,
                     window, &TFraccourcis::showShortcuts);
    QObject::connect(addShortcut(window, "aFenetreSuivante", QKeySequence(Qt::Key_F6)), &QAction::triggered,
                     window, [window] { activate(nextProgramWindow(window)); });
    if (Fchrono && window != Fchrono && !window->actions().contains(Fchrono->aChrono))
        window->addAction(Fchrono->aChrono);
    if (Fjournal && window != Fjournal)
        for (QAction *action : {Fjournal->aJournal, Fjournal->aSuivante, Fjournal->aPause})
            if (!window->actions().contains(action))
                window->addAction(action);
    // The faults are diagnosed from the windows that show the variables and their history.
    if (Fpannes)
        for (QAction *action : {Fpannes->aPannes, Fpannes->aDiagnostic})
            if (!window->actions().contains(action))
                window->addAction(action);
    if (exerciseDesk)
        exerciseDesk->addKeysTo(window);
}

void setUpKeyboard()
{
    QObject::connect(addShortcut(Form1, "aPageSuivante", QKeySequence(Qt::CTRL | Qt::Key_PageDown)),
                     &QAction::triggered, Form1, [] { stepPage(1); });
    QObject::connect(addShortcut(Form1, "aPagePrecedente", QKeySequence(Qt::CTRL | Qt::Key_PageUp)),
                     &QAction::triggered, Form1, [] { stepPage(-1); });

    for (QWidget *window : std::initializer_list<QWidget *>{Form1, fmaquette, Finfo, Fchrono, Fjournal})
        addWindowKeys(window);

    // The wheel's zoom keeps the time under the pointer; the keys keep the middle of the plot.
    for (const auto &[name, keys, steps] : {std::tuple("aZoomAvant", QKeySequence::ZoomIn, zoomStep),
                                            std::tuple("aZoomArriere", QKeySequence::ZoomOut, -zoomStep)}) {
        QObject::connect(addShortcut(Fchrono, name, QKeySequence(keys)), &QAction::triggered, Fchrono,
                         [steps] { Fchrono->graphe->zoom(steps, Fchrono->graphe->plotRect().center().x()); });
    }

    new BoardKeys(Form1);
    new MockupKeys(fmaquette);
    // Last, so that it is the first filter: the others see a held key as one press and one release.
    new KeyRepeatFilter(Form1);
}
