// The command line that starts an exercise with simulated faults.
#include "app/faults.h"

#include "widgets/names.h"

#include <algorithm>

namespace {
constexpr std::string_view option = "--panne";

constexpr std::string_view usage =
    "Utilisation : portail [--panne=NOM[,NOM…]]\n"
    "\n"
    "Étude d'un portail coulissant automatique et de sa chaîne d'informations.\n"
    "\n"
    "Options :\n"
    "  --panne=NOM[,NOM…]  démarre un exercice de diagnostic : les pannes nommées sont\n"
    "                      actives dès le départ et cachées à l'élève.\n"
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
