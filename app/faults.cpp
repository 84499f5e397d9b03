// The command line that starts an exercise: an exercise file, or simulated faults for a quick trial.
#include "app/faults.h"

#include "widgets/names.h"

#include <algorithm>

namespace {
// Turns the program's arguments into a FaultRequest in two passes. The first sorts them into
// files, fault lists and a wish for help, matching options against a table of rules. The second
// runs only when the first found no error and no help was asked: it checks the fault names, then
// reads the exercise file. Errors go through stop, which keeps the first message and makes the
// later steps give up. The table of faults feeds the usage, the error messages and the vocabulary
// given to the exercise reader, so these agree on the names.
constexpr std::string_view usage =
    "Utilisation : portail [FICHIER.portail] [--panne=NOM[,NOM…]] [--modbus[=ADRESSE:PORT]]\n"
    "\n"
    "Étude d'un portail coulissant automatique et de sa chaîne d'informations.\n"
    "\n"
    "  FICHIER.portail     ouvre l'exercice préparé par le professeur ; ses pannes\n"
    "                      restent dans le fichier, cachées à l'élève.\n"
    "\n"
    "Options :\n"
    "  --panne=NOM[,NOM…]  essai rapide d'un exercice de diagnostic : les pannes\n"
    "                      nommées sont actives dès le départ et cachées à l'élève.\n"
    "  --modbus[=ADRESSE:PORT]\n"
    "                      laisse un automate réel commander l'installation en Modbus TCP\n"
    "                      (par défaut 127.0.0.1, port 1502).\n"
    "  --help              affiche cette aide.\n"
    "\n"
    "Pannes :\n";

QString validNames()
{
    return faultVocabulary().names.join(QStringLiteral(", "));
}

// One line per fault, its name padded on the right to 12 characters so that the labels line up; a
// longer name pushes its label further right.
QString faultList()
{
    QString list;
    for (const FaultInfo &info : faultTable)
        list += QStringLiteral("  %1  %2\n").arg(toQString(info.name), -12).arg(toQString(info.label));
    return list;
}

QString fullUsage()
{
    return toQString(usage) + faultList();
}

// Marks the request as failed with exit code 2. The faults gathered so far are dropped, so that a
// failed request does not carry half a list.
void stop(FaultRequest &request, const QString &error)
{
    if (request.quit)
        return; // the first fault found is the one told
    request.quit = true;
    request.exitCode = 2;
    request.error = error;
    request.faults.clear();
}

// What the command line gathers before it checks the whole: a fault list per --panne, the files.
struct Gathered {
    FaultRequest request;
    QStringList faultLists;
    QStringList files;
    bool help = false;
};

QString faultChoices()
{
    return QStringLiteral("Pannes possibles : %1\n").arg(validNames());
}

// Only stores the text. The names are checked after all arguments are read, which lets a request
// for help win over a misspelt fault.
void addFaultList(Gathered &gathered, const QString &list)
{
    gathered.faultLists << list;
}

// Takes a value it ignores, to fit the signature of OptionRule's read.
void askForHelp(Gathered &gathered, const QString &)
{
    gathered.help = true;
}

// One option of the command line. Options are matched exactly, dashes and case included: a
// mistyped one stops the program instead of starting another exercise than the one meant.
struct OptionRule {
    std::string_view name;
    bool separateValue;                                     // "name value"
    bool joinedValue;                                       // "name=value"
    std::string_view valueWhat;                             // for the message when the value is missing
    QString (*choices)();                                   // the values it takes, for the same message
    void (*read)(Gathered &gathered, const QString &value); // none: the windowing library's own
};

// Tried from top to bottom, and the first rule that fits wins. An option that may stand alone or
// carry a joined value needs two rows, as --modbus has: with joinedValue set, a row no longer
// accepts the bare name. A row without a reader is accepted and skipped here.
constexpr OptionRule optionRules[] = {
    {"--panne", true, true, "le nom d'une panne", faultChoices, addFaultList},
    {"--help", false, false, "", nullptr, askForHelp},
    {"-h", false, false, "", nullptr, askForHelp},
    // The external control reads its own option, with or without an address.
    {"--modbus", false, false, "", nullptr, nullptr},
    {"--modbus", false, true, "une adresse et un port", nullptr, nullptr},
    // The windowing library reads its own options from the same arguments once it starts.
    {"-platform", true, false, "une valeur", nullptr, nullptr},
    {"-platformpluginpath", true, false, "une valeur", nullptr, nullptr},
    {"-platformtheme", true, false, "une valeur", nullptr, nullptr},
    {"-plugin", true, false, "une valeur", nullptr, nullptr},
    {"-qwindowgeometry", true, false, "une valeur", nullptr, nullptr},
    {"-qwindowicon", true, false, "une valeur", nullptr, nullptr},
    {"-qwindowtitle", true, false, "une valeur", nullptr, nullptr},
    {"-session", true, false, "une valeur", nullptr, nullptr},
    {"-display", true, false, "une valeur", nullptr, nullptr},
    {"-geometry", true, false, "une valeur", nullptr, nullptr},
    {"-style", true, true, "une valeur", nullptr, nullptr},
    {"-stylesheet", true, true, "une valeur", nullptr, nullptr},
    {"-qmljsdebugger", false, true, "une valeur", nullptr, nullptr},
    {"-reverse", false, false, "", nullptr, nullptr},
    {"-widgetcount", false, false, "", nullptr, nullptr},
};

// Reads the option at arguments[i] (moving i past a separate value); false when no rule knows it.
bool readOption(Gathered &gathered, const QStringList &arguments, qsizetype &i)
{
    const QString &argument = arguments[i];
    for (const OptionRule &rule : optionRules) {
        const QString name = toQString(rule.name);
        QString value;
        if (argument == name && rule.separateValue) {
            // The value would be the next argument, and there is none. True is returned because
            // the option was recognised; the error already ends the caller's loop.
            if (i + 1 == arguments.size()) {
                stop(gathered.request, QStringLiteral("portail : l'option %1 attend %2.\n")
                                               .arg(name, toQString(rule.valueWhat)) +
                                           (rule.choices ? rule.choices() : QString()));
                return true;
            }
            // Moves the caller's index too, so the value is not read again as a file or an option.
            // The next argument is taken whatever it looks like, even with a leading dash.
            value = arguments[++i];
        } else if (rule.joinedValue && argument.startsWith(name + QLatin1Char('='))) {
            // Skips the name and the equals sign: for --panne=NOM the name has 7 characters, so
            // the value starts at 8. Testing for the sign also keeps -style from matching
            // -stylesheet.
            value = argument.mid(name.size() + 1);
        } else if (argument != name || rule.separateValue || rule.joinedValue) {
            continue;
        }
        if (rule.read)
            rule.read(gathered, value);
        return true;
    }
    return false;
}

// Splits each list at its commas, with no trimming: an empty piece, as in "a,,b", is looked up
// like any other name. A fault named twice is kept once, in the order of first mention.
void checkFaults(Gathered &gathered)
{
    FaultRequest &request = gathered.request;
    for (const QString &list : std::as_const(gathered.faultLists)) {
        for (const QString &name : list.split(QLatin1Char(','))) {
            const QList<Fault> named = faultsNamed({name});
            if (named.isEmpty())
                return stop(request,
                            QStringLiteral("portail : panne inconnue : « %1 ».\nPannes possibles : %2\n")
                                .arg(echoed(name), validNames()));
            if (!request.faults.contains(named.first()))
                request.faults << named.first();
        }
    }
    // Runs once all the lists are merged, so two faults that exclude each other are caught even
    // when they come from separate --panne options.
    for (Fault fault : std::as_const(request.faults)) {
        const std::optional<Fault> partner = partnerOf(fault);
        if (partner && request.faults.contains(*partner))
            return stop(request, QStringLiteral("portail : les pannes %1 et %2 ne peuvent pas être actives "
                                                "ensemble.\nPannes possibles : %3\n")
                                     .arg(toQString(infoOf(fault).name), toQString(infoOf(*partner).name),
                                          validNames()));
    }
}

// Checks the number of files and the mix with --panne before opening anything. Without a file it
// leaves the request as it is, which is a normal start.
void readExerciseArgument(Gathered &gathered)
{
    if (gathered.files.isEmpty())
        return;
    if (gathered.files.size() > 1)
        return stop(gathered.request, QStringLiteral("portail : un seul fichier d'exercice à la fois.\n"));
    if (!gathered.faultLists.isEmpty())
        return stop(gathered.request,
                    QStringLiteral("portail : --panne ne va pas avec un fichier d'exercice : les "
                                   "pannes de l'exercice sont dans le fichier.\n"));
    const ExerciseReading reading = readExerciseFile(gathered.files.first(), faultVocabulary());
    if (!reading.exercise)
        return stop(gathered.request, QStringLiteral("portail : %1\n").arg(reading.error));
    gathered.request.exercise = reading.exercise;
}
} // namespace

FaultVocabulary faultVocabulary()
{
    FaultVocabulary vocabulary;
    for (const FaultInfo &info : faultTable) {
        vocabulary.names << toQString(info.name);
        // Each pair once, from its stuck-at-0 side.
        if (const std::optional<Fault> partner = partnerOf(info.fault); partner && info.stuckAt == 0)
            vocabulary.exclusive.append({toQString(info.name), toQString(infoOf(*partner).name)});
    }
    return vocabulary;
}

// Keeps the order of the names given, and a name given twice yields its fault twice; checkFaults
// removes such duplicates itself.
QList<Fault> faultsNamed(const QStringList &names)
{
    QList<Fault> faults;
    for (const QString &name : names)
        for (const FaultInfo &info : faultTable)
            if (toQString(info.name) == name)
                faults << info.fault;
    return faults;
}

FaultRequest parseFaultArguments(const QStringList &arguments)
{
    Gathered gathered;
    bool optionsEnded = false;
    // Starts at 1 to pass over the program's name, and ends at the first error.
    for (qsizetype i = 1; i < arguments.size() && !gathered.request.quit; ++i) {
        const QString &argument = arguments[i];
        // A lone dash counts as a file, as does everything after "--". Example: "--
        // -essai.portail" gives the file "-essai.portail", where without the "--" it would be an
        // unknown option.
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            gathered.files << argument;
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true; // a file whose name starts with a dash follows
        } else if (!readOption(gathered, arguments, i)) {
            stop(gathered.request,
                 QStringLiteral("portail : option inconnue : « %1 ».\n\n").arg(echoed(argument)) +
                     fullUsage());
        }
    }
    if (gathered.request.quit)
        return gathered.request;
    // Comes after the error test and before the checks. So "--help" with an unknown option gives
    // the error and code 2, while "--help" with an unknown fault name prints the usage and keeps
    // code 0.
    if (gathered.help) {
        gathered.request.quit = true;
        gathered.request.output = fullUsage();
        return gathered.request;
    }
    checkFaults(gathered);
    if (!gathered.request.quit)
        readExerciseArgument(gathered);
    return gathered.request;
}
