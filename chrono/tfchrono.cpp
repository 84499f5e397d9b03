// The "Chronogramme" window: what it records, its controls, the opening action, the exports.
#include "chrono/tfchrono.h"

#include "chrono/chrono_chart.h"
#include "chrono/recorder.h"
#include "variables/tfinfo.h"
#include "widgets/flash.h"
#include "widgets/message_box.h"
#include "widgets/names.h"
#include "widgets/quiet_scroll_bar.h"
#include "widgets/save_file.h"
#include "widgets/window_actions.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <string_view>

TFchrono *Fchrono = nullptr;

namespace {
// The longest wait for the following view's next step (ms): the chart at its widest span.
constexpr qint64 maxTick = 1000;
// Following, the scroll bar's range catches up with the recording once it lags by this fraction.
constexpr qint64 followedGrowth = 50;

struct LegendEntry {
    Recorder::Kind kind;
    std::string_view text;
};
constexpr std::array<LegendEntry, 3> legend = {{
    {Recorder::Kind::Step, "Étapes actives"},
    {Recorder::Kind::Input, "Entrées"},
    {Recorder::Kind::Output, "Sorties"},
}};

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *result = named(new QPushButton(text, parent), name);
    result->setAutoDefault(false);
    return result;
}
} // namespace

TFchrono::TFchrono(Recorder *recorder, TFinfo &variables, QWidget *mainWindow, QWidget *mockup)
    : ToolWindow(mainWindow, Kind::Tool), rec(recorder)
{
    Fchrono = this;
    setObjectName(QStringLiteral("Fchrono"));
    setWindowTitle(QStringLiteral("Chronogramme"));
    m_exportDir = defaultSaveFolder();
    connect(rec, &Recorder::changed, this, &TFchrono::recorded);
    createControls();
    createAction({mainWindow, mockup, &variables}, variables);
    viewChanged();
}

TFchrono::~TFchrono()
{
    if (Fchrono == this)
        Fchrono = nullptr;
}

void TFchrono::createControls()
{
    // Says what it freezes: the journal's pause freezes the simulation itself.
    bpause = button(this, "bpause", QStringLiteral("Figer le tracé"));
    breprise = button(this, "breprise", QStringLiteral("Reprendre"));
    bimage = button(this, "bimage", QStringLiteral("Exporter l'image…"));
    bdonnees = button(this, "bdonnees", QStringLiteral("Exporter les données…"));
    connect(bpause, &QPushButton::clicked, this, &TFchrono::bpauseClick);
    connect(breprise, &QPushButton::clicked, this, &TFchrono::brepriseClick);
    connect(bimage, &QPushButton::clicked, this, &TFchrono::bimageClick);
    connect(bdonnees, &QPushButton::clicked, this, &TFchrono::bdonneesClick);
    bdirect = button(this, "bdirect", QStringLiteral("Direct"));
    breprendre = button(this, "breprendre", QStringLiteral("Reprendre d'ici"));
    bdirect->hide();
    breprendre->hide();
    connect(bdirect, &QPushButton::clicked, this, &TFchrono::liveWanted);
    connect(breprendre, &QPushButton::clicked, this, &TFchrono::takeOverWanted);

    etat = new QLabel(this);
    etat->setObjectName(QStringLiteral("etat"));
    // A long status takes the room there is, and never widens the window.
    etat->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    etat->setAlignment(Qt::AlignCenter);
    QPalette warning = etat->palette();
    warning.setColor(QPalette::WindowText, QColor(160, 0, 0));
    etat->setPalette(warning);

    auto *top = new QHBoxLayout;
    top->addWidget(bpause);
    top->addWidget(breprise);
    top->addWidget(bdirect);
    top->addWidget(breprendre);
    top->addWidget(etat, 1);
    top->addWidget(bimage);
    top->addWidget(bdonnees);

    graphe = new ChronoChart(rec, this);
    graphe->setObjectName(QStringLiteral("graphe"));
    connect(graphe, &ChronoChart::viewChanged, this, &TFchrono::viewChanged);
    connect(graphe, &ChronoChart::replayWanted, this, &TFchrono::replayWanted);
    // Opened, the window's keys go to the chart, which reads them as instants to see.
    graphe->setFocus();

    defil = new QuietScrollBar(Qt::Horizontal, this);
    defil->setObjectName(QStringLiteral("defil"));
    defil->setAccessibleName(QStringLiteral("Défilement dans le temps"));
    connect(defil, &QScrollBar::valueChanged, graphe, [this](int value) { graphe->setViewStart(value); });

    auto *bottom = new QHBoxLayout;
    for (const LegendEntry &entry : legend) {
        auto *label = new QLabel(QStringLiteral("■ ") + toQString(entry.text), this);
        label->setAccessibleName(QStringLiteral("Légende : ") + toQString(entry.text));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, ChronoChart::kindColor(entry.kind));
        label->setPalette(pal);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        bottom->addWidget(label);
        bottom->addSpacing(12);
    }
    bottom->addStretch(1);
    aide = new QLabel(
        QStringLiteral("Molette : défiler · Ctrl + molette : zoom · Clic, ← → ou Début : relecture"), this);
    aide->setObjectName(QStringLiteral("aide"));
    bottom->addWidget(aide);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(graphe);
    layout->addWidget(defil);
    layout->addLayout(bottom);
    // The rows keep their height; only the width follows the pupil, for a finer time axis.
    resize(sizeHint());
    setFixedHeight(sizeHint().height());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A coarse timer may wake before the present reaches the step's column, and again just after.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TFchrono::Timer1Timer);
}

void TFchrono::createAction(std::initializer_list<QWidget *> windows, TFinfo &variables)
{
    aChrono =
        windowAction(this, "aChrono", QStringLiteral("Chronogramme…"), QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(aChrono, &QAction::triggered, this, &TFchrono::aChronoTrigger);
    for (QWidget *window : windows)
        window->addAction(aChrono);
    // The grid covers the whole variables window: a right click lands on it.
    for (QWidget *target : std::initializer_list<QWidget *>{&variables, variables.grid()}) {
        target->addAction(aChrono);
        target->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

void TFchrono::aChronoTrigger()
{
    bringForward(this);
}

void TFchrono::bpauseClick()
{
    graphe->pause();
}

void TFchrono::brepriseClick()
{
    graphe->resume();
}

void TFchrono::showReplay(std::optional<qint64> time, const QString &notice)
{
    const bool entering = time && !graphe->replayTime();
    if (entering)
        m_liveStatus = etat->text();
    m_replayNotice = time ? notice : QString();
    graphe->setReplayTime(time);
    // The view holds still while an instant is shown: its buttons give way to the way back and on.
    bpause->setVisible(!time);
    breprise->setVisible(!time);
    bdirect->setVisible(bool(time));
    breprendre->setVisible(bool(time));
    etat->setText(time ? notice : m_liveStatus);
    if (!time)
        etat->setAccessibleName(QString());
    fitNotice();
}

void TFchrono::fitNotice()
{
    // A narrow window shows the start of the instant's notice; a screen reader reads it whole.
    if (m_replayNotice.isEmpty() || etat->width() <= 0)
        return;
    etat->setText(etat->fontMetrics().elidedText(m_replayNotice, Qt::ElideRight, etat->width()));
    etat->setAccessibleName(m_replayNotice);
}

void TFchrono::resizeEvent(QResizeEvent *event)
{
    ToolWindow::resizeEvent(event);
    fitNotice();
}

void TFchrono::flashNotice()
{
    flashHighlight(etat);
}

void TFchrono::Timer1Timer()
{
    graphe->refresh();
}

void TFchrono::recorded()
{
    if (rec->dropped() == 0 || !etat->text().isEmpty())
        return;
    const QString kept = QLocale(QLocale::French, QLocale::France).toString(rec->capacity());
    etat->setText(QStringLiteral("Début effacé : seuls les %1 derniers changements sont gardés.").arg(kept));
}

void TFchrono::viewChanged()
{
    const int minimum = int(graphe->scrollMinimum());
    const int maximum = int(graphe->scrollMaximum());
    const int page = int(graphe->span());
    // Following, the handle stands at the right end and only its length moves as the recording
    // grows: it is brought up to date once the recording has grown by a share, as a repaint of
    // the handle costs more than a step of the chart.
    const bool slightGrowth =
        graphe->following() && defil->value() == defil->maximum() && minimum == defil->minimum() &&
        page == defil->pageStep() && maximum >= defil->maximum() &&
        qint64(maximum - defil->maximum()) * followedGrowth < qint64(maximum - minimum) + page;
    if (!slightGrowth) {
        const QSignalBlocker blocker(defil);
        defil->setRange(minimum, maximum);
        defil->setPageStep(page);
        defil->setSingleStep(page / 10);
        defil->setValue(int(graphe->viewStart()));
    }
    bpause->setEnabled(graphe->following());
    breprise->setEnabled(!graphe->following());

    if (graphe->following() && isVisible()) {
        // The timer wakes when the present reaches the view's next step.
        const int interval = int(std::clamp<qint64>(graphe->nextStepTime() - rec->now(), 1, maxTick));
        if (Timer1->interval() != interval)
            Timer1->setInterval(interval);
        if (!Timer1->isActive())
            Timer1->start();
    } else {
        Timer1->stop();
    }
}

void TFchrono::showEvent(QShowEvent *event)
{
    ToolWindow::showEvent(event);
    viewChanged();
}

void TFchrono::hideEvent(QHideEvent *event)
{
    ToolWindow::hideEvent(event);
    Timer1->stop();
}

void TFchrono::bimageClick()
{
    const QString path = chooseSaveFile(this, m_exportDir, QStringLiteral("Exporter l'image du chronogramme"),
                                        QStringLiteral("Image PNG (*.png)"), QStringLiteral("png"),
                                        QStringLiteral("chronogramme.png"));
    if (!path.isEmpty())
        exportImage(path);
}

void TFchrono::bdonneesClick()
{
    const QString path = chooseSaveFile(
        this, m_exportDir, QStringLiteral("Exporter les données du chronogramme"),
        QStringLiteral("Données CSV (*.csv)"), QStringLiteral("csv"), QStringLiteral("chronogramme.csv"));
    if (!path.isEmpty())
        exportData(path);
}

bool TFchrono::exportImage(const QString &path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!graphe->grab().save(&buffer, "PNG")) {
        MessageBox::error(
            QStringLiteral("L'image n'a pas pu être préparée : le format PNG n'est pas disponible."));
        return false;
    }
    return writeFile(path, bytes);
}

bool TFchrono::exportData(const QString &path)
{
    return writeFile(path, rec->toCsv());
}

bool TFchrono::writeFile(const QString &path, const QByteArray &bytes)
{
    const QString failure = saveWhole(path, bytes);
    if (failure.isEmpty())
        return true;
    MessageBox::error(QStringLiteral("Le fichier « %1 » n'a pas pu être enregistré : %2.\n"
                                     "L'enregistrement du chronogramme continue.")
                          .arg(QDir::toNativeSeparators(path), failure));
    return false;
}
