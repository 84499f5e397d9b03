// The explanations of the scene's pieces: the status line shows them on hover, and screen
// readers take them as the pieces' names.
#pragma once

#include <QStringView>

namespace HoverTexts {
constexpr QStringView incoming = u"Véhicule entrant (ne fait pas partie du système)";
constexpr QStringView outgoing = u"Véhicule sortant (ne fait pas partie du système)";
constexpr QStringView gate = u"Grille du portail (Partie \"AGIR\" du système)";
constexpr QStringView loop = u"Boucle de détection au sol, sous l'enrobé (capteur inductif)";
constexpr QStringView indicator = u"Témoin lumineux du capteur optique (invisible pour l'utilisateur)";
constexpr QStringView warningLight = u"Avertisseur lumineux visible par l'utilisateur";
} // namespace HoverTexts
