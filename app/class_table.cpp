// The class table: reading a folder of reports, the sortable table and its export.
#include "app/class_table.h"

#include "widgets/message_box.h"
#include "widgets/names.h"
#include "widgets/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// Turns the folder's report files into one list, one table row per report, and one exported CSV.
// Loading collects reports aside and replaces m_reports only when at least one was read, then
// rebuilds the model from that list. The view shows the model through a sorting proxy, so a row's
// place on screen says nothing of its place in m_reports. The first cell of each row therefore
// carries its index into the list, and the export follows it back; list and model must change
// together.
TFbilan *Fbilan = nullptr;

namespace {
constexpr std::string_view titleText = "Bilan de la classe";
constexpr std::string_view exportName = "bilan_classe.csv";
// A message names this many unreadable files at most, then counts the others.
constexpr qsizetype listedFiles = 15;
// The proxy compares this role, not the text shown. The next role, sortKey + 1, holds the report's
// index and is set on the first cell of a row only.
constexpr int sortKey = Qt::UserRole;
// Has to match the place of the duration cell in fillTable(): five cells come before it, so its
// index is 5.
constexpr int durationColumn = 5;
constexpr int startWidth = 900;
constexpr int startHeight = 420;

// The cell has no owner until its row is appended to the model. It is read-only because an edit
// would change the table but not m_reports, which the export reads.
QStandardItem *cell(const QString &text, const QVariant &key)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(key, sortKey);
    return item;
}

// Names sort as a French reader expects whatever the system's collation: É among the E's.
QString sortedAs(const QString &text)
{
    // Decomposition splits É into E and a combining accent, the accent is dropped and case is
    // folded: "Élodie" gets the key "elodie" and sorts before "Emma".
    QString folded;
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (!c.isMark())
            folded += c;
    return folded.toCaseFolded();
}

QStandardItem *textCell(const QString &text)
{
    return cell(text, sortedAs(text));
}

QStandardItem *numberCell(qint64 value, const QString &shown)
{
    // The number itself is the key, so 9 sorts before 10, whatever wording is shown.
    auto *item = cell(shown, value);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The report's bytes, or why not: a file over the limit is not read whole.
ReportReading readReportFile(const QFileInfo &file)
{
    if (file.size() > reportSizeLimit)
        return {{}, QStringLiteral("il dépasse %1 Mo").arg(reportSizeLimit / (1024 * 1024))};
    QFile in(file.absoluteFilePath());
    if (!in.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("il ne peut pas être lu")};
    // The read is bounded as well, since the file may grow after its size was taken. The extra
    // byte keeps an oversized file distinct from one exactly at the limit.
    return readReportsCsv(in.read(reportSizeLimit + 1));
}
} // namespace

TFbilan::TFbilan(QWidget *mainWindow, QString &folder) : ToolWindow(mainWindow, Kind::Tool), m_folder(folder)
{
    Fbilan = this;
    setObjectName(QStringLiteral("Fbilan"));
    setWindowTitle(toQString(titleText));

    m_model = new QStandardItemModel(this);
    QStringList header = reportCsvHeader();
    // The table shows the time spent in words; the export keeps it in seconds.
    header[durationColumn] = QStringLiteral("Temps passé");
    m_model->setHorizontalHeaderLabels(header);
    m_sorted = new QSortFilterProxyModel(this);
    // Dynamic sorting is on by default in the proxy, so rows added later by fillTable() fall into
    // the current order without another sort.
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(sortKey);
    m_table = named(new QTableView(this), "tableau");
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    // Column 1 is the pupil: the table starts in alphabetical order.
    m_table->sortByColumn(1, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionsMovable(false);
    m_table->setAccessibleName(QStringLiteral("Travaux rendus, un élève par ligne"));
    m_table->setAccessibleDescription(QStringLiteral("Cliquer sur un titre de colonne trie le tableau"));

    etat = named(new QLabel(QStringLiteral("Aucun dossier lu."), this), "etat");
    bouvrir = named(new QPushButton(QStringLiteral("Ouvrir un dossier…"), this), "bouvrir");
    bexporter = named(new QPushButton(QStringLiteral("Exporter…"), this), "bexporter");
    bouvrir->setToolTip(QStringLiteral("Lire les travaux rendus (fichiers CSV) d'un dossier"));
    bexporter->setToolTip(QStringLiteral("Enregistrer le tableau dans un seul fichier CSV pour un tableur"));
    // Nothing to export until a first folder is loaded. It is not disabled again, because a failed
    // load keeps the earlier reports.
    bexporter->setEnabled(false);
    connect(bouvrir, &QPushButton::clicked, this, &TFbilan::bouvrirClick);
    connect(bexporter, &QPushButton::clicked, this, &TFbilan::bexporterClick);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(etat, 1);
    buttons->addWidget(bouvrir);
    buttons->addWidget(bexporter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(startWidth, startHeight);
}

TFbilan::~TFbilan()
{
    // Another window may have taken the pointer since; only the one it still names clears it.
    if (Fbilan == this)
        Fbilan = nullptr;
}

// Works on local lists until the end, so each early return leaves the table, the status line and
// the export button as they were.
bool TFbilan::loadFolder(const QString &path)
{
    const QDir dir(path);
    if (!dir.exists()) {
        MessageBox::error(QStringLiteral("Le dossier « %1 » n'existe pas.").arg(echoed(path)));
        return false;
    }
    // Regular files only: a pipe or a device named .csv would never end.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.csv"), QStringLiteral("*.CSV")},
                                                  QDir::Files | QDir::Readable, QDir::Name);
    QList<ExerciseReport> reports;
    QStringList unreadable;
    for (const QFileInfo &file : files) {
        const ReportReading reading = readReportFile(file);
        // A file with an error gives no row at all.
        if (!reading.error.isEmpty()) {
            unreadable << QStringLiteral("• %1 : %2").arg(echoed(file.fileName()), reading.error);
            continue;
        }
        // The class's own export, kept in the same folder, brings the same lines again.
        for (const ExerciseReport &report : reading.reports)
            if (!reports.contains(report))
                reports << report;
    }
    const QString shownPath = QDir::toNativeSeparators(dir.absolutePath());
    if (!unreadable.isEmpty()) {
        // With 18 unreadable files, more is 3: the first 15 stay and a last line counts 3 others.
        // With 15 or fewer, all are named.
        const qsizetype more = unreadable.size() - listedFiles;
        if (more > 0) {
            unreadable = unreadable.first(listedFiles);
            unreadable << QStringLiteral("… et %1 autre(s).").arg(more);
        }
        MessageBox::information(
            QStringLiteral("Ces fichiers ne sont pas des travaux rendus lisibles ; ils sont "
                           "laissés de côté :\n%1")
                .arg(unreadable.join(u'\n')));
    }
    // Tested after the message above, so a folder of only bad files gives two messages, and one
    // without any CSV gives just this one.
    if (reports.isEmpty()) {
        MessageBox::error(QStringLiteral("Aucun travail rendu n'a pu être lu dans le dossier « %1 ».")
                              .arg(echoed(shownPath)));
        return false;
    }
    m_reports = reports;
    fillTable();
    const QString read = m_reports.size() == 1
                             ? QStringLiteral("1 travail rendu lu")
                             : QStringLiteral("%1 travaux rendus lus").arg(m_reports.size());
    // Both texts go in through one arg() call: a "%2" inside the folder's name is then left as it
    // is.
    etat->setText(QStringLiteral("%1 dans « %2 ».").arg(read, echoed(shownPath)));
    bexporter->setEnabled(true);
    return true;
}

void TFbilan::fillTable()
{
    // Only the rows go: clear() would drop the column titles too.
    m_model->removeRows(0, m_model->rowCount());
    for (qsizetype row = 0; row < m_reports.size(); ++row) {
        const ExerciseReport &report = m_reports[row];
        // Cells follow the order of the header. The date cell sorts by the full date and time, so
        // reports of one day stay in order; the time cell sorts by time of day alone.
        QList<QStandardItem *> cells = {
            textCell(report.title),
            textCell(report.pupil),
            textCell(report.className),
            cell(report.handedIn.date().toString(QStringLiteral("dd/MM/yyyy")), report.handedIn),
            cell(report.handedIn.time().toString(QStringLiteral("HH:mm")), report.handedIn.time()),
            numberCell(report.seconds, durationText(report.seconds)),
        };
        for (ExerciseTask task : {ExerciseTask::Cycle, ExerciseTask::Diagnostic, ExerciseTask::Quiz}) {
            // A task that was not asked still adds its two cells, which keeps the later columns
            // aligned: 6 cells, 3 times 2, then 2 make 14. Its tries sort as -1, before a task
            // asked with 0 tries.
            const std::optional<TaskReport> entry = report.task(task);
            // Done first, then not done, then not asked, when sorted.
            cells << cell(entry ? toQString(entry->done ? doneText : notDoneText) : QString(),
                          entry ? (entry->done ? 0 : 1) : 2)
                  << (entry ? numberCell(entry->tries, QString::number(entry->tries)) : cell(QString(), -1));
        }
        cells << textCell(report.faultsFound.join(QStringLiteral(" / ")))
              << numberCell(report.faultsNotFound, QString::number(report.faultsNotFound));
        // The row keeps its report's place for the export in the order shown.
        cells.first()->setData(int(row), sortKey + 1);
        // The model takes ownership of the cells here.
        m_model->appendRow(cells);
    }
    m_table->resizeColumnsToContents();
}

bool TFbilan::exportTo(const QString &path)
{
    QList<ExerciseReport> shown;
    // Walks the proxy's rows, not the model's. If the third report read is sorted to the top, row
    // 0 holds index 2 and m_reports[2] is written first.
    for (int row = 0; row < m_sorted->rowCount(); ++row)
        shown << m_reports.value(m_sorted->index(row, 0).data(sortKey + 1).toInt());
    if (const QString why = saveWhole(path, reportsCsv(shown)); !why.isEmpty()) {
        MessageBox::error(QStringLiteral("Le bilan n'est pas exporté dans « %1 » : %2.")
                              .arg(echoed(QFileInfo(path).fileName()), why));
        return false;
    }
    return true;
}

void TFbilan::bouvrirClick()
{
    const QString path =
        chooseFolder(this, m_folder, QStringLiteral("Choisir le dossier des travaux rendus"));
    // An empty path means no folder was chosen. The result can be ignored, as loadFolder() has
    // already told of a failure.
    if (!path.isEmpty())
        loadFolder(path);
}

void TFbilan::bexporterClick()
{
    const QString path =
        chooseSaveFile(this, m_folder, QStringLiteral("Exporter le bilan de la classe"),
                       QStringLiteral("Tableaux CSV (*.csv)"), QStringLiteral("csv"), toQString(exportName));
    if (!path.isEmpty())
        exportTo(path);
}
