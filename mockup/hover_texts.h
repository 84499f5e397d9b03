// The explanations of the scene's pieces: the status line shows them on hover, and screen
// readers take them as the pieces' names.
#pragma once

#include <string_view>

namespace HoverTexts {
constexpr std::string_view incoming = "Véhicule entrant (ne fait pas partie du système)";
constexpr std::string_view outgoing = "Véhicule sortant (ne fait pas partie du système)";
constexpr std::string_view gate = "Grille du portail (Partie \"AGIR\" du système)";
constexpr std::string_view loop = "Boucle de détection au sol, sous l'enrobé (capteur inductif)";
constexpr std::string_view indicator = "Témoin lumineux du capteur optique (invisible pour l'utilisateur)";
constexpr std::string_view warningLight = "Avertisseur lumineux visible par l'utilisateur";
} // namespace HoverTexts
