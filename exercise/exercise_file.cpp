// Reading and writing the exercise file: size first, then JSON with its line and column, then each
// key's type and value; unknown keys are left alone so that a later program may add some.
#include "exercise/exercise_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <span>

namespace {
// Counted in UTF-16 units, as QString counts them. A text that is cut also gains an ellipsis, so
// what echoed returns holds 61 units at most.
constexpr qsizetype echoLimit = 60;

// The size is passed because a string_view does not promise a terminating zero. Decoding as UTF-8
// keeps the accents and « » of the French literals.
QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

// What went wrong, in the order of QJsonParseError::ParseError.
constexpr std::array<std::string_view, 15> jsonErrors = {
    "aucune erreur",
    "un objet n'est pas fermé par « } » (ou il manque une virgule entre deux clés)",
    "il manque « : » après le nom d'une clé",
    "une liste n'est pas fermée par « ] »",
    "il manque une virgule entre deux valeurs",
    "valeur incorrecte (un texte s'écrit entre guillemets droits \")",
    "le fichier s'arrête au milieu d'un nombre",
    "nombre ou mot incorrect (un texte s'écrit entre guillemets droits \")",
    "séquence d'échappement incorrecte après « \\ »",
    "caractère qui n'est pas écrit en UTF-8",
    "un texte n'est pas fermé par un guillemet",
    "le fichier doit commencer par « { »",
    "trop de niveaux imbriqués",
    "fichier trop grand",
    "texte en trop après la fin de l'objet",
};

// The second argument is a clause set between the colon and the full stop, so callers pass it
// without final punctuation. Both texts go into one arg call: a file name holding "%2" is then
// inserted as it is, not taken for a place to fill.
QString refused(const QString &fileName, const QString &what)
{
    return QStringLiteral("Le fichier « %1 » n'est pas un exercice valable : %2.")
        .arg(echoed(fileName), what);
}

// Line and column (from 1, in characters) of a byte offset into UTF-8 text.
std::pair<int, int> lineAndColumn(QByteArrayView bytes, qsizetype offset)
{
    // An offset past the end gives the position just after the last byte, and the loop cannot run
    // outside the text.
    offset = std::clamp<qsizetype>(offset, 0, bytes.size());
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++column; // a continuation byte belongs to the character before it
        }
    }
    return {line, column};
}

QString quoted(std::span<const std::string_view> names)
{
    QStringList list;
    for (std::string_view name : names)
        list << text(name);
    return list.join(QStringLiteral(", "));
}

// JSON has a single number type, so 2.0 is taken as 2 while 2.5 and the text "2" give nothing. A
// missing key gives nothing too, so a caller that must tell it from a wrong type tests isUndefined
// first.
std::optional<int> integer(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The bound of a thousand million fits a 32-bit int; converting a double that does not fit
    // would be undefined behaviour.
    if (std::floor(number) != number || std::abs(number) > 1e9)
        return std::nullopt;
    return int(number);
}

// The comparison is exact, case included. Callers cast the index straight to an enumeration, so
// each name array must keep the order of its enumeration: "types" is found at 1, which becomes
// ExercisePage::Types.
template <std::size_t N>
std::optional<std::size_t> indexOf(const std::array<std::string_view, N> &names, const QString &name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text(names[i]) == name)
            return i;
    return std::nullopt;
}

// The strings of a list key, or why it is not one.
std::optional<QStringList> strings(const QJsonValue &value, const QString &key, const QString &what,
                                   QString &error)
{
    // Tested before the conversion because toArray on another type gives an empty array, and a
    // mistyped key would pass for an empty list.
    if (!value.isArray()) {
        error = QStringLiteral("« %1 » doit être une liste entre crochets [ ]").arg(key);
        return std::nullopt;
    }
    QStringList list;
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array[i].isString()) {
            // The position told counts from 1, as a reader of the file would count: the faulty
            // item at index 2 is reported as element 3.
            error = QStringLiteral("« %1 », élément %2 : %3 s'écrit entre guillemets")
                        .arg(key)
                        .arg(i + 1)
                        .arg(what);
            return std::nullopt;
        }
        list << array[i].toString();
    }
    return list;
}

// The keys' types and values; the first fault found is told.
QString readKeys(const QJsonObject &object, Exercise &exercise)
{
    const QJsonValue format = object.value(QLatin1String("format"));
    if (format.isUndefined())
        return QStringLiteral("il manque la clé « format »");
    // toString gives an empty text for a value that is not a string, so a number or a list is
    // refused here as well without a test of its own.
    if (format.toString() != text(exerciseFormat))
        return QStringLiteral("« format » doit valoir « %1 »").arg(text(exerciseFormat));

    const QJsonValue version = object.value(QLatin1String("version"));
    if (version.isUndefined())
        return QStringLiteral("il manque la clé « version »");
    // Only the lower bound is checked here; readExercise has already turned away a version above
    // exerciseVersion before calling this.
    const std::optional<int> number = integer(version);
    if (!number || *number < 1)
        return QStringLiteral("« version » doit être un nombre entier à partir de 1");

    const QJsonValue title = object.value(QLatin1String("titre"));
    if (title.isUndefined())
        return QStringLiteral("il manque la clé « titre »");
    if (!title.isString())
        return QStringLiteral("« titre » doit être un texte entre guillemets");
    exercise.title = title.toString();

    const QJsonValue instructions = object.value(QLatin1String("consigne"));
    if (!instructions.isUndefined() && !instructions.isString())
        return QStringLiteral("« consigne » doit être un texte entre guillemets");
    // An absent key is allowed: the undefined value then converts to an empty text, which is also
    // what exerciseBytes leaves out when it writes.
    exercise.instructions = instructions.toString();

    const QJsonValue page = object.value(QLatin1String("page"));
    if (!page.isUndefined()) {
        // A page that is not a string becomes an empty text, which matches no name. When the key
        // is absent the optional stays empty, so "no page given" remains distinct from the first
        // page.
        const std::optional<std::size_t> at = indexOf(exercisePageNames, page.toString());
        if (!page.isString() || !at)
            return QStringLiteral("« page » doit être l'un de ces noms : %1").arg(quoted(exercisePageNames));
        exercise.page = ExercisePage(*at);
    }

    const QJsonValue speed = object.value(QLatin1String("vitesse"));
    if (!speed.isUndefined()) {
        const std::optional<int> position = integer(speed);
        if (!position || *position < minExerciseSpeed || *position > maxExerciseSpeed)
            return QStringLiteral("« vitesse » doit être un nombre entier de %1 à %2")
                .arg(minExerciseSpeed)
                .arg(maxExerciseSpeed);
        exercise.speed = position;
    }

    QString error;
    if (const QJsonValue faults = object.value(QLatin1String("pannes")); !faults.isUndefined()) {
        const std::optional<QStringList> names =
            strings(faults, QStringLiteral("pannes"), QStringLiteral("le nom d'une panne"), error);
        if (!names)
            return error;
        // A repeated name is dropped and the first one keeps its place. Whether the name exists is
        // not known here, as the vocabulary is not passed in: exerciseProblem checks it
        // afterwards.
        for (const QString &name : *names)
            if (!exercise.faults.contains(name))
                exercise.faults << name;
    }
    if (const QJsonValue tasks = object.value(QLatin1String("taches")); !tasks.isUndefined()) {
        const std::optional<QStringList> names =
            strings(tasks, QStringLiteral("taches"), QStringLiteral("le nom d'une tâche"), error);
        if (!names)
            return error;
        for (const QString &name : *names) {
            const std::optional<std::size_t> at = indexOf(exerciseTaskNames, name);
            // Unlike a fault, which stays text, a task is stored as an enumeration value, so an
            // unknown name has to be refused at once.
            if (!at)
                return QStringLiteral("tâche inconnue « %1 » dans « taches » ; tâches possibles : %2")
                    .arg(echoed(name), quoted(exerciseTaskNames));
            if (!exercise.tasks.contains(ExerciseTask(*at)))
                exercise.tasks << ExerciseTask(*at);
        }
    }
    // An empty text means success. On a failure the exercise may be partly filled, and
    // readExercise discards it.
    return {};
}
} // namespace

QString echoed(const QString &shown)
{
    // Works on a copy in two steps, first the length and then the control characters. If the 60th
    // unit is the first half of a surrogate pair, 59 are kept so that the pair goes out whole.
    QString cut = shown;
    if (cut.size() > echoLimit) {
        // A character outside the basic plane is never split in two.
        cut.truncate(cut[echoLimit - 1].isHighSurrogate() ? echoLimit - 1 : echoLimit);
        cut += QChar(0x2026);
    }
    // A control character would break the message's lines or the terminal's display.
    for (QChar &c : cut)
        if (c.category() == QChar::Other_Control)
            c = QChar(0xFFFD);
    return cut;
}

// Returns the first problem met, as a clause that refused can put into its sentence. The order
// matters to the reader of the message: unknown fault names are told before pairs that exclude
// each other.
QString exerciseProblem(const Exercise &exercise, const FaultVocabulary &faults)
{
    // A title of spaces counts as empty, but the length test below measures the title untrimmed.
    if (exercise.title.trimmed().isEmpty())
        return QStringLiteral("« titre » ne doit pas être vide");
    if (exercise.title.size() > exerciseTitleLimit)
        return QStringLiteral("« titre » doit tenir en %1 caractères").arg(exerciseTitleLimit);
    // The reader has tested this range already; it is tested again for an exercise built in
    // memory, which has not been through readKeys. An absent speed is accepted.
    if (exercise.speed && (*exercise.speed < minExerciseSpeed || *exercise.speed > maxExerciseSpeed))
        return QStringLiteral("« vitesse » doit être un nombre entier de %1 à %2")
            .arg(minExerciseSpeed)
            .arg(maxExerciseSpeed);
    for (const QString &name : exercise.faults)
        if (!faults.names.contains(name))
            return QStringLiteral("panne inconnue « %1 » dans « pannes » ; pannes possibles : %2")
                .arg(echoed(name), faults.names.join(QStringLiteral(", ")));
    // Both names are looked up wherever they stand in the list, so the vocabulary needs a pair in
    // one order only.
    for (const auto &[first, second] : faults.exclusive)
        if (exercise.faults.contains(first) && exercise.faults.contains(second))
            return QStringLiteral("les pannes « %1 » et « %2 » ne peuvent pas être actives ensemble")
                .arg(first, second);
    if (exercise.tasks.contains(ExerciseTask::Diagnostic) && exercise.faults.isEmpty())
        return QStringLiteral("la tâche « diagnostic » demande au moins une panne dans « pannes »");
    return {};
}

// The checks go from cheap to detailed, and each relies on those before it: size, emptiness, JSON
// syntax, a single object, version, key types, then values. The result holds either an exercise or
// a message.
ExerciseReading readExercise(QByteArrayView bytes, const QString &fileName, const FaultVocabulary &faults)
{
    // A text of exactly 65536 bytes is still accepted.
    if (bytes.size() > exerciseSizeLimit)
        return {std::nullopt, refused(fileName, QStringLiteral("il dépasse 64 Ko"))};
    if (bytes.trimmed().isEmpty())
        return {std::nullopt, refused(fileName, QStringLiteral("il est vide"))};
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &parsed);
    if (parsed.error != QJsonParseError::NoError) {
        // The offset refers to the same bytes that were parsed, so the position can be worked out
        // from the view received.
        const auto [line, column] = lineAndColumn(bytes, parsed.offset);
        // The parser's code is the index into jsonErrors. The clamp keeps a code beyond the table
        // inside it, at the price of showing the last message.
        const std::size_t at = std::min<std::size_t>(std::size_t(parsed.error), jsonErrors.size() - 1);
        return {
            std::nullopt,
            refused(
                fileName,
                QStringLiteral("ligne %1, colonne %2 : %3").arg(line).arg(column).arg(text(jsonErrors[at])))};
    }
    if (!document.isObject())
        return {std::nullopt, refused(fileName, QStringLiteral("il doit contenir un seul objet { … }"))};

    // Needs the right format as well as a higher version: another program's JSON with "version": 5
    // goes on to readKeys and is told that its format is wrong, not that a newer program is
    // needed.
    const QJsonObject object = document.object();
    // A later version may change what the keys mean: it is refused before any of them is read.
    if (const std::optional<int> version = integer(object.value(QLatin1String("version")));
        version && *version > exerciseVersion &&
        object.value(QLatin1String("format")) == text(exerciseFormat))
        return {std::nullopt,
                QStringLiteral("Le fichier « %1 » est un exercice de version %2 : ce programme ne "
                               "lit que la version %3. Il faut une version plus récente du "
                               "programme.")
                    .arg(echoed(fileName))
                    .arg(*version)
                    .arg(exerciseVersion)};
    Exercise exercise;
    QString error = readKeys(object, exercise);
    // The values are checked once the types are right; otherwise a missing title would be reported
    // as an empty one.
    if (error.isEmpty())
        error = exerciseProblem(exercise, faults);
    if (!error.isEmpty())
        return {std::nullopt, refused(fileName, error)};
    return {exercise, {}};
}

ExerciseReading readExerciseFile(const QString &path, const FaultVocabulary &faults)
{
    const QFileInfo info(path);
    // A path that ends with a slash has no file name, so the whole path is shown instead.
    const QString name = info.fileName().isEmpty() ? path : info.fileName();
    const auto cannot = [&name](const QString &why) {
        return ExerciseReading{
            std::nullopt,
            QStringLiteral("Le fichier « %1 » ne peut pas être lu : %2.").arg(echoed(name), why)};
    };
    if (!info.exists())
        return cannot(QStringLiteral("il n'existe pas"));
    if (info.isDir())
        return cannot(QStringLiteral("c'est un dossier"));
    // Refused from the size alone, before opening. The size may be out of date or zero for a
    // device, which is why the read below is bounded too and readExercise measures what was really
    // read.
    if (info.size() > exerciseSizeLimit)
        return {std::nullopt, refused(name, QStringLiteral("il dépasse 64 Ko"))};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cannot(QStringLiteral("la lecture en est interdite"));
    // One byte past the limit tells a file that grew, or a device with no size, from one that fits.
    const QByteArray bytes = file.read(exerciseSizeLimit + 1);
    // read gives an empty array on failure as well as for an empty file; without this test a
    // failed read would be reported as an empty file.
    if (file.error() != QFileDevice::NoError)
        return cannot(QStringLiteral("la lecture a échoué (support retiré ?)"));
    return readExercise(bytes, name, faults);
}

QByteArray exerciseBytes(const Exercise &exercise)
{
    // QJsonObject sorts its keys; the file keeps the order of the format's description, each value
    // written by QJsonDocument for its escapes.
    const auto json = [](const QJsonValue &value) {
        // The value is wrapped in an array so that QJsonDocument can write it alone, then the
        // brackets are cut off: ["a\"b"] loses its first and last byte and leaves "a\"b" with its
        // escape.
        const QByteArray inList = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return inList.mid(1, inList.size() - 2);
    };
    // An empty list comes out as [], which the reader accepts.
    const auto names = [&json](const QStringList &list) {
        QByteArrayList items;
        for (const QString &item : list)
            items << json(item);
        return "[" + items.join(", ") + "]";
    };
    // One entry per key, without commas: the join at the end puts them between entries, so leaving
    // out an optional key cannot leave a stray comma.
    QByteArrayList lines;
    lines << "  \"format\": " + json(text(exerciseFormat));
    lines << "  \"version\": " + QByteArray::number(exerciseVersion);
    lines << "  \"titre\": " + json(exercise.title);
    // Optional keys are written when they hold something. Reading the file back gives the same
    // empty value for a key left out.
    if (!exercise.instructions.isEmpty())
        lines << "  \"consigne\": " + json(exercise.instructions);
    if (exercise.page)
        lines << "  \"page\": " + json(text(exercisePageNames[std::size_t(*exercise.page)]));
    if (exercise.speed)
        lines << "  \"vitesse\": " + QByteArray::number(*exercise.speed);
    lines << "  \"pannes\": " + names(exercise.faults);
    QStringList tasks;
    // Uses the enumeration value as an index, the reverse of indexOf in readKeys.
    for (ExerciseTask task : exercise.tasks)
        tasks << text(exerciseTaskNames[std::size_t(task)]);
    lines << "  \"taches\": " + names(tasks);
    return "{\n" + lines.join(",\n") + "\n}\n";
}
