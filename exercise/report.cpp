// The report's CSV, written and read by the same table of columns; the pupil's fields checked and
// the files named by one rule, so that what the hand-in writes the class table reads.
#include "exercise/report.h"

#include <QStringDecoder>
#include <QTime>

namespace {
// Decodes with the explicit size, since a string_view need not end with a zero.
QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

// This order fixes the task columns for writer and reader alike. reportOf uses one index for this
// array and for taskNames, so the two must stay in step.
constexpr std::array<ExerciseTask, 3> reportTasks = {ExerciseTask::Cycle, ExerciseTask::Diagnostic,
                                                     ExerciseTask::Quiz};
// Also indexed by the enumeration's value in reportTaskName, hence in the order Cycle, Diagnostic,
// Quiz.
constexpr std::array<std::string_view, 3> taskNames = {"Cycle", "Diagnostic", "Quiz"};

// The columns in their order: the six facts, then each task's result and tries, then the faults.
constexpr std::array<std::string_view, 6> factColumns = {"Titre", "Nom et prénom", "Classe",
                                                         "Date",  "Heure",         "Durée (s)"};
constexpr std::array<std::string_view, 2> faultColumns = {"Pannes trouvées", "Pannes non trouvées"};
// Six facts, two columns for each of three tasks and two for the faults: 6 + 2 × 3 + 2 = 14.
// reportOf refuses a row of another length, and its indexes depend on that.
constexpr qsizetype columnCount =
    qsizetype(factColumns.size() + 2 * reportTasks.size() + faultColumns.size());

constexpr QStringView dateFormat = u"dd/MM/yyyy";
// The seconds of the hand-in time are not written, so a report read back is precise to the minute.
constexpr QStringView timeFormat = u"HH:mm";
// Between the faults found, whose names hold commas.
constexpr QStringView faultSeparator = u" / ";
constexpr QStringView bom = u"\uFEFF";

// A spreadsheet runs a cell that begins with one of these as a formula: such a text is written
// behind an apostrophe, which the reader takes off again.
bool startsLikeFormula(QStringView field)
{
    // Leading apostrophes are skipped so that a text which already reads '=A1 is recognised too.
    // It gets one more in front, and plainField can then remove one without touching the pupil's
    // own.
    qsizetype i = 0;
    while (i < field.size() && field[i] == u'\'')
        ++i;
    return i < field.size() && QStringView(u"=+-@\t\r").contains(field[i]);
}

// The apostrophe is added before the quotes, so it ends up inside them. Inner quotes are doubled:
// a;"b" becomes "a;""b""".
QString csvField(const QString &value)
{
    QString field = startsLikeFormula(value) ? u'\'' + value : value;
    if (field.contains(u';') || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r'))
        field = u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return field;
}

// Takes off a single apostrophe, and only before what would look like a formula: '=2+3 becomes
// =2+3, while 'abc keeps its apostrophe because csvField would not have added it.
QString plainField(const QString &field)
{
    return field.startsWith(u'\'') && startsLikeFormula(QStringView(field).mid(1)) ? field.mid(1) : field;
}

QString csvLine(const QStringList &fields)
{
    QStringList out;
    for (const QString &field : fields)
        out << csvField(field);
    return out.join(u';') + QStringLiteral("\r\n");
}

// The rows of a CSV text; quoted fields may hold separators, quotes and line ends. Each row
// with the line it starts on.
struct Row {
    int line;
    QStringList fields;
};

// Reads character by character with one state, inside or outside quotes. endField closes a cell
// and endRow closes the row through it. Nothing is returned when the text ends inside quotes, as
// the rest of the file would have been swallowed by one cell.
std::optional<QList<Row>> csvRows(const QString &content)
{
    QList<Row> rows;
    QStringList fields;
    QString field;
    bool quoted = false;
    // Remembers that the cell had quotes after they are closed, because the closing quote resets
    // the other flag before the cell ends.
    bool wasQuoted = false;
    int line = 1;
    int rowLine = 1;
    const auto endField = [&] {
        fields << (wasQuoted ? field : plainField(field));
        field.clear();
        wasQuoted = false;
    };
    const auto endRow = [&] {
        endField();
        // A lone empty cell is a blank line and is dropped. This also absorbs the empty row that
        // the last call to endRow makes after a final line end.
        if (!(fields.size() == 1 && fields.first().isEmpty()))
            rows.append({rowLine, fields});
        fields.clear();
    };
    for (qsizetype i = 0; i < content.size(); ++i) {
        const QChar c = content[i];
        if (quoted) {
            // Two quotes in a row stand for one, and the second is skipped so that it does not
            // close the cell.
            if (c == u'"' && i + 1 < content.size() && content[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                // Line ends within a cell are counted too, which keeps the line numbers right for
                // the rows that follow.
                if (c == u'\n')
                    ++line;
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
            wasQuoted = true;
        } else if (c == u';') {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            // A carriage return followed by a line feed is one line end; counting both would add a
            // blank row and shift the line numbers.
            if (c == u'\r' && i + 1 < content.size() && content[i + 1] == u'\n')
                ++i;
            endRow();
            rowLine = ++line;
        } else {
            field += c;
        }
    }
    if (quoted)
        return std::nullopt;
    endRow();
    return rows;
}

// Refuses an empty cell, a text, a negative number, a leading plus and a number too large for an
// int.
std::optional<int> count(const QString &field)
{
    bool ok = false;
    const int value = field.toInt(&ok);
    if (!ok || value < 0 || field.startsWith(u'+'))
        return std::nullopt;
    return value;
}

QString quote(const QString &value)
{
    return QStringLiteral("« %1 »").arg(echoed(value));
}

// One row as a report, or why not.
std::optional<ExerciseReport> reportOf(const QStringList &fields, QString &error)
{
    // Must come first: the fixed indexes below are valid once the row is known to have its 14
    // cells.
    if (fields.size() != columnCount) {
        error = QStringLiteral("%1 champs au lieu de %2").arg(fields.size()).arg(columnCount);
        return std::nullopt;
    }
    ExerciseReport report;
    report.title = fields[0];
    report.pupil = fields[1];
    report.className = fields[2];
    if (report.title.trimmed().isEmpty() || report.pupil.trimmed().isEmpty() ||
        report.className.trimmed().isEmpty()) {
        error = QStringLiteral("le titre, le nom ou la classe manque");
        return std::nullopt;
    }
    const QDate date = QDate::fromString(fields[3], dateFormat);
    const QTime time = QTime::fromString(fields[4], timeFormat);
    if (!date.isValid() || !time.isValid()) {
        error = QStringLiteral("date ou heure incorrecte (%1 %2)").arg(quote(fields[3]), quote(fields[4]));
        return std::nullopt;
    }
    report.handedIn = QDateTime(date, time);
    const std::optional<int> seconds = count(fields[5]);
    if (!seconds) {
        error = QStringLiteral("durée incorrecte %1").arg(quote(fields[5]));
        return std::nullopt;
    }
    report.seconds = *seconds;
    for (std::size_t i = 0; i < reportTasks.size(); ++i) {
        // Result and tries sit side by side after the six facts: for Diagnostic, i is 1 and the
        // cells are 8 and 9.
        const QString &result = fields[qsizetype(factColumns.size() + 2 * i)];
        const QString &tries = fields[qsizetype(factColumns.size() + 2 * i + 1)];
        // Both cells empty means that the exercise did not set this task, as reportsCsv writes it.
        // A single empty cell is refused by the test below.
        if (result.isEmpty() && tries.isEmpty())
            continue;
        const std::optional<int> number = count(tries);
        if ((result != text(doneText) && result != text(notDoneText)) || !number) {
            error = QStringLiteral("résultat incorrect pour la tâche %1 (%2, %3 essais)")
                        .arg(text(taskNames[i]), quote(result), quote(tries));
            return std::nullopt;
        }
        report.tasks.append({reportTasks[i], result == text(doneText), *number});
    }
    const QString &found = fields[columnCount - 2];
    // Splitting an empty text would give a list with one empty name, so no faults found is handled
    // apart.
    if (!found.isEmpty())
        report.faultsFound = found.split(faultSeparator.toString());
    const std::optional<int> notFound = count(fields[columnCount - 1]);
    if (!notFound) {
        error =
            QStringLiteral("nombre de pannes non trouvées incorrect %1").arg(quote(fields[columnCount - 1]));
        return std::nullopt;
    }
    report.faultsNotFound = *notFound;
    return report;
}
} // namespace

// Gives the first entry for the task, or nothing when the report has none.
std::optional<TaskReport> ExerciseReport::task(ExerciseTask wanted) const
{
    for (const TaskReport &entry : tasks)
        if (entry.task == wanted)
            return entry;
    return std::nullopt;
}

QString reportTaskName(ExerciseTask task)
{
    return text(taskNames[std::size_t(task)]);
}

// Leading units that are zero are left out and the following ones are padded to two digits: 3725
// gives 1 h 02 min 05 s, 65 gives 1 min 05 s and 9 gives 9 s.
QString durationText(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds / 60 % 60;
    const qint64 rest = seconds % 60;
    const auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (hours > 0)
        return QStringLiteral("%1 h %2 min %3 s").arg(hours).arg(two(minutes), two(rest));
    if (minutes > 0)
        return QStringLiteral("%1 min %2 s").arg(minutes).arg(two(rest));
    return QStringLiteral("%1 s").arg(rest);
}

// Shared by the writer and the reader, which compares it cell by cell: changing a caption here
// makes files written before unreadable.
QStringList reportCsvHeader()
{
    QStringList header;
    for (std::string_view column : factColumns)
        header << text(column);
    for (std::string_view name : taskNames)
        header << text(name) << QStringLiteral("Essais %1").arg(text(name).toLower());
    for (std::string_view column : faultColumns)
        header << text(column);
    return header;
}

QByteArray reportsCsv(const QList<ExerciseReport> &reports)
{
    // The byte order mark lets a spreadsheet recognise UTF-8; without it the accents could be
    // shown wrongly.
    QString out = bom.toString() + csvLine(reportCsvHeader());
    for (const ExerciseReport &report : reports) {
        QStringList fields = {report.title,
                              report.pupil,
                              report.className,
                              report.handedIn.date().toString(dateFormat),
                              report.handedIn.time().toString(timeFormat),
                              QString::number(report.seconds)};
        // Goes through the fixed list of tasks, not the report's own, so a missing task still
        // fills its two cells and the following columns stay in place.
        for (ExerciseTask task : reportTasks) {
            const std::optional<TaskReport> entry = report.task(task);
            if (entry)
                fields << text(entry->done ? doneText : notDoneText) << QString::number(entry->tries);
            else
                fields << QString() << QString();
        }
        fields << report.faultsFound.join(faultSeparator) << QString::number(report.faultsNotFound);
        out += csvLine(fields);
    }
    return out.toUtf8();
}

ReportReading readReportsCsv(QByteArrayView bytes)
{
    if (bytes.size() > reportSizeLimit)
        return {{}, QStringLiteral("il dépasse %1 Mo").arg(reportSizeLimit / (1024 * 1024))};
    // Stateless makes a character cut off at the end of the bytes an error; otherwise the decoder
    // would hold it back, waiting for more.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Storing the result in a QString is what runs the decoding, so hasError is meaningful only
    // after this line.
    QString content = decoder(bytes);
    if (decoder.hasError())
        return {{}, QStringLiteral("il n'est pas écrit en UTF-8")};
    // A mark left in the text would become part of the first caption, and the header comparison
    // below would fail.
    if (content.startsWith(bom))
        content.remove(0, 1);
    const std::optional<QList<Row>> rows = csvRows(content);
    if (!rows)
        return {{}, QStringLiteral("un texte entre guillemets n'est pas fermé")};
    if (rows->isEmpty() || rows->first().fields != reportCsvHeader())
        return {{}, QStringLiteral("sa première ligne n'est pas celle d'un travail rendu")};
    if (rows->size() == 1)
        return {{}, QStringLiteral("il ne contient aucun résultat")};
    ReportReading reading;
    // Starts after the header. One faulty row refuses the whole file, so a class table is not
    // filled with half of it. The line told is where the row starts, which differs from its rank
    // when cells hold line ends.
    for (qsizetype i = 1; i < rows->size(); ++i) {
        QString error;
        const std::optional<ExerciseReport> report = reportOf(rows->at(i).fields, error);
        if (!report)
            return {{}, QStringLiteral("ligne %1 : %2").arg(rows->at(i).line).arg(error)};
        reading.reports.append(*report);
    }
    return reading;
}

QString pupilFieldProblem(const QString &caption, const QString &value)
{
    // Counted in code points, so a character outside the basic plane counts as one. Spaces around
    // the value are ignored here but stay in the caller's text.
    const QList<uint> characters = value.trimmed().toUcs4();
    if (characters.isEmpty())
        return QStringLiteral("Indiquez « %1 ».").arg(caption);
    if (characters.size() > pupilFieldLimit)
        return QStringLiteral("« %1 » doit tenir en %2 caractères (il en a %3).")
            .arg(caption)
            .arg(pupilFieldLimit)
            .arg(characters.size());
    // A combining mark, a dash or an apostrophe is allowed further on but not in first place.
    if (!QChar::isLetterOrNumber(char32_t(characters.first())))
        return QStringLiteral("« %1 » doit commencer par une lettre ou un chiffre.").arg(caption);
    for (uint character : characters) {
        const auto c = char32_t(character);
        if (QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U' ' || c == U'-' || c == U'\'' ||
            c == U'’' || c == U'.')
            continue;
        // A character that cannot be printed is shown as a question mark, to keep the message
        // readable.
        const QString shown = QChar::isPrint(c) ? QString::fromUcs4(&c, 1) : QStringLiteral("?");
        return QStringLiteral("« %1 » ne peut contenir que des lettres, des chiffres, des espaces, des "
                              "tirets, des apostrophes et des points : « %2 » n'y a pas sa place.")
            .arg(caption, shown);
    }
    return {};
}

// Keeps letters, digits and the marks that follow them, and turns a run of anything else into one
// dash: "2nde  B." gives 2nde-B. An underscore becomes a dash too, which leaves it free as the
// separator in reportBaseName.
QString fileNamePart(const QString &value, qsizetype maxBytes)
{
    // Composed, an accented letter is one character to keep, not a letter and a mark.
    const QList<uint> characters = value.normalized(QString::NormalizationForm_C).toUcs4();
    QString part;
    for (uint character : characters) {
        const auto c = char32_t(character);
        const bool kept =
            QChar::isLetterOrNumber(c) || (QChar::isMark(c) && !part.isEmpty() && part.back() != u'-');
        if (kept) {
            const QString piece = QString::fromUcs4(&c, 1);
            // Measured in UTF-8 bytes, since é takes two, and tested before adding so that a
            // character is not split. A dash may pass the limit by one byte, but the next kept
            // character then stops the loop and the dash is chopped below.
            if ((part + piece).toUtf8().size() > maxBytes)
                break;
            part += piece;
        } else if (!part.isEmpty() && part.back() != u'-') {
            part += u'-';
        }
    }
    while (part.endsWith(u'-'))
        part.chop(1);
    return part.isEmpty() ? QStringLiteral("sans-nom") : part;
}

QString reportBaseName(const ExerciseReport &report)
{
    // Room is left for the suffix and the temporary name a whole-or-nothing write uses beside it.
    return fileNamePart(report.className, 60) + u'_' + fileNamePart(report.pupil, 80) + u'_' +
           fileNamePart(report.title, 80);
}
