// The hand-in dialog, the session's chart as a picture, and the report as a printed sheet.
#include "app/hand_in.h"

#include "app/exercise_window.h"
#include "app/printing.h"
#include "chrono/chrono_chart.h"
#include "widgets/message_box.h"
#include "widgets/names.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A longer session's chart shows its last part only; a span beyond the chart's reach is its maximum.
constexpr int chartZoomLimit = 64;
} // namespace

// Gathers what a handed-in piece of work needs: the pupil's name and class from a dialog, the
// session's chart as an image, and the report laid out as a sheet and turned into PDF bytes. The
// dialog closes with success only when both fields pass their check. The chart is drawn by a
// temporary widget that is not put on screen. The sheet takes that image, the instructions and the
// journal through ReportExtras, so reportSheet only arranges what it is given, and nothing here
// writes a file.
TFrendre::TFrendre(QWidget *parent, const QString &pupil, const QString &className) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frendre"));
    setWindowTitle(QStringLiteral("Rendre le travail"));
    auto *intro = named(new QLabel(QStringLiteral("Votre travail sera enregistré dans deux fichiers "
                                                  "(PDF et CSV) à remettre au professeur."),
                                   this),
                        "intro");
    intro->setWordWrap(true);
    nom = named(new QLineEdit(pupil, this), "nom");
    classe = named(new QLineEdit(className, this), "classe");
    // The limit also cuts a longer text passed to the constructor, not just what is typed
    // afterwards.
    for (QLineEdit *field : {nom, classe})
        field->setMaxLength(int(pupilFieldLimit));
    nom->setAccessibleName(toQString(pupilCaption));
    classe->setAccessibleName(toQString(classCaption));
    auto *form = new QFormLayout;
    form->addRow(toQString(pupilCaption) + QStringLiteral(" :"), nom);
    form->addRow(toQString(classCaption) + QStringLiteral(" :"), classe);

    auto *buttons = new QDialogButtonBox(this);
    bok =
        named(buttons->addButton(QStringLiteral("Choisir le dossier…"), QDialogButtonBox::AcceptRole), "bok");
    bannuler = named(buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole), "bannuler");
    bok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFrendre::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFrendre::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(420, sizeHint().height());
}

// Stops at the first field with a problem, tells it and puts the cursor there; the dialog stays
// open because the base accept is not reached. The name is checked before the class.
void TFrendre::accept()
{
    for (const auto &[field, caption] : {std::pair(nom, pupilCaption), std::pair(classe, classCaption)}) {
        const QString problem = pupilFieldProblem(toQString(caption), field->text());
        if (!problem.isEmpty()) {
            MessageBox::error(problem);
            field->setFocus();
            return;
        }
    }
    QDialog::accept();
}

QImage sessionChart(const Recorder &recorder, qint64 from, int width)
{
    ChronoChart chart(&recorder);
    // The chart lives on the stack for this call only; grab renders it into a picture without a
    // window appearing.
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    chart.resize(width, chart.sizeHint().height());
    // The chart zooms by steps: the first span that holds the whole session, or its widest.
    const qint64 wanted = std::max<qint64>(recorder.now() - from, ChronoChart::minSpan);
    // Narrows step by step while the span is too wide. If steps gave 40, 20 and 10 for a wanted
    // 15, it would go from 40 to 20 to 10, find 10 too short and step back to 20.
    for (int i = 0; i < chartZoomLimit && chart.span() > wanted; ++i) {
        const qint64 before = chart.span();
        chart.zoom(1, 0);
        if (chart.span() < wanted) {
            chart.zoom(-1, 0);
            break;
        }
        // An unchanged span means the chart has reached its end stop, so further steps would be
        // useless.
        if (chart.span() == before)
            break;
    }
    // Covers a chart that starts narrower than the session: it widens until the span is enough or
    // stops growing.
    for (int i = 0; i < chartZoomLimit && chart.span() < wanted; ++i) {
        const qint64 before = chart.span();
        chart.zoom(-1, 0);
        if (chart.span() == before)
            break;
    }
    chart.pause();
    // When the session fits, the view starts at its beginning; otherwise it ends at the present.
    // With from 0 and now 100, a span of 120 gives a start of 0, and a span of 60 gives 40.
    chart.setViewStart(std::max(from, recorder.now() - chart.span()));
    return chart.grab().toImage();
}

namespace {
QString triesText(int tries)
{
    if (tries == 0)
        return QStringLiteral("aucun essai");
    return tries == 1 ? QStringLiteral("1 essai") : QStringLiteral("%1 essais").arg(tries);
}
} // namespace

// The blocks are appended in reading order: instructions, pupil, tasks, hidden faults, chart,
// journal. Instructions and faults disappear when there are none, while tasks and journal put a
// sentence in place of an empty list.
Worksheet reportSheet(const ExerciseReport &report, const ReportExtras &extras)
{
    Worksheet sheet{QStringLiteral("Exercice — %1").arg(report.title), {}};
    if (!extras.instructions.isEmpty())
        sheet.blocks.append(Worksheet::Text{extras.instructions});
    // The five texts go in with a single arg call, which replaces the markers in one pass: a "%1"
    // typed in the pupil's name stays as typed.
    sheet.blocks.append(Worksheet::Text{
        QStringLiteral("Élève : %1\nClasse : %2\nTravail rendu le %3 à %4\nTemps passé : %5")
            .arg(report.pupil, report.className,
                 report.handedIn.date().toString(QStringLiteral("dd/MM/yyyy")),
                 report.handedIn.time().toString(QStringLiteral("HH:mm")), durationText(report.seconds))});

    sheet.blocks.append(Worksheet::Heading{QStringLiteral("Tâches")});
    QStringList tasks;
    for (const TaskReport &task : report.tasks)
        tasks << QStringLiteral("• %1 : %2 (%3)")
                     .arg(taskCaption(task.task), toQString(task.done ? doneText : notDoneText),
                          triesText(task.tries));
    sheet.blocks.append(Worksheet::Text{tasks.isEmpty()
                                            ? QStringLiteral("Cet exercice ne demande aucune tâche vérifiée.")
                                            : tasks.join(QLatin1Char('\n'))});

    if (!report.faultsFound.isEmpty() || report.faultsNotFound > 0) {
        sheet.blocks.append(Worksheet::Heading{QStringLiteral("Pannes cachées")});
        QStringList faults;
        for (const QString &fault : report.faultsFound)
            faults << QStringLiteral("• Panne %1 : %2 (trouvée)").arg(faults.size() + 1).arg(fault);
        // Numbering goes on from the faults found, since it uses the size of the list: two found
        // and one missed give 1, 2 and 3. The missed ones are only counted in the report, so the
        // sheet does not name them.
        for (int i = 0; i < report.faultsNotFound; ++i)
            faults << QStringLiteral("• Panne %1 : %2").arg(faults.size() + 1).arg(toQString(notFoundText));
        sheet.blocks.append(Worksheet::Text{faults.join(QLatin1Char('\n'))});
    }

    sheet.blocks.append(Worksheet::Heading{extras.chartCaption});
    // A null image leaves the heading without a figure below it.
    if (!extras.chart.isNull())
        sheet.blocks.append(Worksheet::Figure{.picture = extras.chart, .scale = 1, .caption = {}, .zoom = 1});

    sheet.blocks.append(Worksheet::Heading{QStringLiteral("Journal d'évolution")});
    sheet.blocks.append(Worksheet::Text{extras.journal.isEmpty()
                                            ? QStringLiteral("Aucune évolution pendant l'exercice.")
                                            : extras.journal.join(QLatin1Char('\n'))});
    return sheet;
}

QByteArray reportPdf(const ExerciseReport &report, const ReportExtras &extras)
{
    return Printing::pdf(reportSheet(report, extras));
}
