// The hand-in dialog, the session's chart as a picture, and the report laid out on A4 pages.
#include "app/hand_in.h"

#include "app/exercise_window.h"
#include "chrono/chrono_chart.h"
#include "widgets/message_box.h"
#include "widgets/names.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr std::string_view pupilCaption = "Nom et prénom";
constexpr std::string_view classCaption = "Classe";
// Points on the page, at the writer's resolution.
constexpr int pdfResolution = 300;
constexpr qreal marginMm = 18;
// A longer session's chart shows its last part only; a span beyond the chart's reach is its maximum.
constexpr int chartZoomLimit = 64;
} // namespace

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
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    chart.resize(width, chart.sizeHint().height());
    // The chart zooms by steps: the first span that holds the whole session, or its widest.
    const qint64 wanted = std::max<qint64>(recorder.now() - from, ChronoChart::minSpan);
    for (int i = 0; i < chartZoomLimit && chart.span() > wanted; ++i) {
        const qint64 before = chart.span();
        chart.zoom(1, 0);
        if (chart.span() < wanted) {
            chart.zoom(-1, 0);
            break;
        }
        if (chart.span() == before)
            break;
    }
    for (int i = 0; i < chartZoomLimit && chart.span() < wanted; ++i) {
        const qint64 before = chart.span();
        chart.zoom(-1, 0);
        if (chart.span() == before)
            break;
    }
    chart.pause();
    chart.setViewStart(std::max(from, recorder.now() - chart.span()));
    return chart.grab().toImage();
}

namespace {
// Lays paragraphs down the pages, starting a page where the next one would not fit.
class PageWriter {
public:
    PageWriter(QPdfWriter &writer, QPainter &painter) : m_writer(writer), m_painter(painter)
    {
        m_area = painter.viewport();
        m_y = m_area.top();
    }

    void text(const QString &value, const QFont &font, int spaceAfter, Qt::Alignment align = Qt::AlignLeft)
    {
        m_painter.setFont(font);
        const int flags = int(align) | Qt::TextWordWrap;
        QRect bounds = m_painter.boundingRect(QRect(m_area.left(), 0, m_area.width(), 1 << 20), flags, value);
        room(bounds.height());
        bounds.moveTop(m_y);
        m_painter.drawText(QRect(m_area.left(), m_y, m_area.width(), bounds.height()), flags, value);
        m_y += bounds.height() + spaceAfter;
    }

    void picture(const QImage &image, int spaceAfter)
    {
        if (image.isNull())
            return;
        const int height = int(qint64(image.height()) * m_area.width() / image.width());
        room(height);
        m_painter.drawImage(QRect(m_area.left(), m_y, m_area.width(), height), image);
        m_y += height + spaceAfter;
    }

    void rule(int spaceAfter)
    {
        room(1);
        m_painter.drawLine(m_area.left(), m_y, m_area.right(), m_y);
        m_y += spaceAfter;
    }

private:
    void room(int height)
    {
        if (m_y + height <= m_area.bottom() || m_y == m_area.top())
            return;
        m_writer.newPage();
        m_y = m_area.top();
    }

    QPdfWriter &m_writer;
    QPainter &m_painter;
    QRect m_area;
    int m_y = 0;
};

QFont font(qreal points, bool bold = false, bool fixed = false)
{
    QFont f(fixed ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QString triesText(int tries)
{
    if (tries == 0)
        return QStringLiteral("aucun essai");
    return tries == 1 ? QStringLiteral("1 essai") : QStringLiteral("%1 essais").arg(tries);
}
} // namespace

QByteArray reportPdf(const ExerciseReport &report, const ReportExtras &extras)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Exercice — %1 — %2").arg(report.title, report.pupil));
        writer.setCreator(QStringLiteral("Portail coulissant"));
        writer.setResolution(pdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(marginMm, marginMm, marginMm, marginMm),
                                         QPageLayout::Millimeter));
        QPainter painter(&writer);
        PageWriter page(writer, painter);
        const int gap = pdfResolution / 10;

        page.text(QStringLiteral("Exercice — %1").arg(report.title), font(18, true), gap);
        if (!extras.instructions.isEmpty())
            page.text(extras.instructions, font(11), gap);
        page.rule(gap);
        page.text(QStringLiteral("Élève : %1\nClasse : %2").arg(report.pupil, report.className),
                  font(12, true), gap / 2);
        page.text(QStringLiteral("Travail rendu le %1 à %2\nTemps passé : %3")
                      .arg(report.handedIn.date().toString(QStringLiteral("dd/MM/yyyy")),
                           report.handedIn.time().toString(QStringLiteral("HH:mm")),
                           durationText(report.seconds)),
                  font(11), gap);

        page.text(QStringLiteral("Tâches"), font(13, true), gap / 3);
        if (report.tasks.isEmpty())
            page.text(QStringLiteral("Cet exercice ne demande aucune tâche vérifiée."), font(11), gap);
        for (const TaskReport &task : report.tasks)
            page.text(QStringLiteral("• %1 : %2 (%3)")
                          .arg(taskCaption(task.task), toQString(task.done ? doneText : notDoneText),
                               triesText(task.tries)),
                      font(11), gap / 4);
        page.text(QString(), font(4), 0);

        if (!report.faultsFound.isEmpty() || report.faultsNotFound > 0) {
            page.text(QStringLiteral("Pannes cachées"), font(13, true), gap / 3);
            int number = 0;
            for (const QString &fault : report.faultsFound)
                page.text(QStringLiteral("• Panne %1 : %2 (trouvée)").arg(++number).arg(fault), font(11),
                          gap / 4);
            for (int i = 0; i < report.faultsNotFound; ++i)
                page.text(QStringLiteral("• Panne %1 : %2").arg(++number).arg(toQString(notFoundText)),
                          font(11), gap / 4);
            page.text(QString(), font(4), 0);
        }

        page.text(extras.chartCaption, font(13, true), gap / 3);
        page.picture(extras.chart, gap);

        page.text(QStringLiteral("Journal d'évolution"), font(13, true), gap / 3);
        if (extras.journal.isEmpty())
            page.text(QStringLiteral("Aucune évolution pendant l'exercice."), font(10), gap);
        for (const QString &line : extras.journal)
            page.text(line, font(8.5, false, true), 0);
    }
    return bytes;
}
