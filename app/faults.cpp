// The simulated faults: the active set with its exclusive pairs, the readings of faulty
// sensors, the diagnosis check, and the command line that starts an exercise.
#include "app/faults.h"

#include "widgets/names.h"

#include <algorithm>

namespace {
constexpr std::string_view option = "--panne";

constexpr std::string_view usage =
    "Utilisation : portail [--panne=NOM[,NOM…]] [--modbus[=ADRESSE:PORT]]\n"
    "\n"
    "Étude d'un portail coulissant automatique et de sa chaîne d'informations.\n"
    "\n"
    "Options :\n"
    "  --panne=NOM[,NOM…]  démarre un exercice de diagnostic : les pannes nommées sont\n"
    "                      actives dès le départ et cachées à l'élève.\n"
    "  --modbus[=ADRESSE:PORT]\n"
    "                      laisse un automate réel commander l'installation en Modbus TCP\n"
    "                      (par défaut 127.0.0.1, port 1502).\n"
    "  --help              affiche cette aide.\n"
    "\n"
    "Pannes :\n";

QString validNames()
{
    QStringList names;
    for (const FaultInfo &info : faultTable)
        names << toQString(info.name);
    return names.join(QStringLiteral(", "));
}

QString faultList()
{
    QString list;
    for (const FaultInfo &info : faultTable)
        list += QStringLiteral("  %1  %2\n").arg(toQString(info.name), -12).arg(toQString(info.label));
    return list;
}

FaultRequest stop(int exitCode, const QString &error)
{
    FaultRequest request;
    request.quit = true;
    request.exitCode = exitCode;
    request.error = error;
    return request;
}

// The partner of a stuck-at fault on the same sensor, if any.
std::optional<Fault> partnerOf(Fault fault)
{
    const FaultInfo &info = infoOf(fault);
    for (const FaultInfo &other : faultTable)
        if (other.fault != fault && other.device == info.device && other.stuckAt >= 0 && info.stuckAt >= 0)
            return other.fault;
    return std::nullopt;
}
} // namespace

FaultRequest parseFaultArguments(const QStringList &arguments)
{
    FaultRequest request;
    const QString optionText = toQString(option);
    QStringList lists;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            request.quit = true;
            request.output = toQString(usage) + faultList();
            return request;
        }
        if (argument == optionText) {
            if (i + 1 == arguments.size())
                return stop(2, QStringLiteral("portail : l'option --panne attend le nom d'une panne.\n"
                                              "Pannes possibles : %1\n")
                                   .arg(validNames()));
            lists << arguments[++i];
        } else if (argument.startsWith(optionText + QLatin1Char('='))) {
            lists << argument.mid(optionText.size() + 1);
        }
    }

    for (const QString &list : std::as_const(lists)) {
        for (const QString &name : list.split(QLatin1Char(','))) {
            const auto known = std::ranges::find_if(
                faultTable, [&name](const FaultInfo &info) { return toQString(info.name) == name; });
            if (known == faultTable.end())
                return stop(2, QStringLiteral("portail : panne inconnue : « %1 ».\nPannes possibles : %2\n")
                                   .arg(name, validNames()));
            if (!request.faults.contains(known->fault))
                request.faults << known->fault;
        }
    }
    for (Fault fault : std::as_const(request.faults)) {
        const std::optional<Fault> partner = partnerOf(fault);
        if (partner && request.faults.contains(*partner))
            return stop(
                2, QStringLiteral("portail : les pannes %1 et %2 ne peuvent pas être actives "
                                  "ensemble.\nPannes possibles : %3\n")
                       .arg(toQString(infoOf(fault).name), toQString(infoOf(*partner).name), validNames()));
    }
    return request;
}

Faults::Faults(QObject *parent) : QObject(parent) {}

bool Faults::anyActive() const
{
    return std::ranges::find(m_active, true) != m_active.end();
}

void Faults::setActive(Fault fault, bool on)
{
    if (isActive(fault) == on)
        return;
    if (on)
        if (const std::optional<Fault> partner = partnerOf(fault))
            flip(*partner, false);
    flip(fault, on);
}

void Faults::flip(Fault fault, bool on)
{
    if (isActive(fault) == on)
        return;
    const FaultInfo &info = infoOf(fault);
    const std::optional<VariableName> input = infoOf(info.device).input;
    const bool readBefore = input ? reading(*input) : false;
    const bool motorBefore = motorWorks();
    const bool lightBefore = warningLightWorks();

    m_active[std::size_t(fault)] = on;
    if (!on)
        m_found[std::size_t(fault)] = false;
    emit changed(fault, on);

    if (input && reading(*input) != readBefore)
        emit readingChanged(*input, reading(*input));
    if (motorWorks() != motorBefore)
        emit motorWorksChanged(motorWorks());
    if (warningLightWorks() != lightBefore)
        emit warningLightWorksChanged(warningLightWorks());
}

QString Faults::notice() const
{
    return anyActive() ? QStringLiteral("Panne simulée active") : QString();
}

bool Faults::stuck(VariableName input) const
{
    for (const FaultInfo &info : faultTable)
        if (isActive(info.fault) && info.stuckAt >= 0 && infoOf(info.device).input == input)
            return true;
    return false;
}

bool Faults::reading(VariableName input) const
{
    for (const FaultInfo &info : faultTable)
        if (isActive(info.fault) && info.stuckAt >= 0 && infoOf(info.device).input == input)
            return info.stuckAt == 1;
    return truth(input);
}

bool Faults::sensed(VariableName input, bool on)
{
    setTruth(input, on);
    return reading(input);
}

Faults::Answer Faults::diagnose(Device device, int stuckAt)
{
    Answer answer;
    answer.tries = ++m_tries;
    const bool sensor = infoOf(device).input.has_value();
    for (const FaultInfo &info : faultTable) {
        if (!isActive(info.fault) || info.device != device || (sensor && info.stuckAt != stuckAt))
            continue;
        answer.right = true;
        answer.fault = info.fault;
        m_found[std::size_t(info.fault)] = true;
    }
    answer.allFound = true;
    for (const FaultInfo &info : faultTable)
        if (isActive(info.fault) && !found(info.fault))
            answer.allFound = false;
    return answer;
}
