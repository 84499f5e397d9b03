// Every key of the program, by window, as the "Raccourcis clavier" window lists them. A new key
// gets its row here, beside the window it belongs to.
#pragma once

#include <array>
#include <string_view>

// One line of the table of keys. The shortcuts window copies the three fields, in this order, into
// its three columns, and the rows below are filled by position, so reordering the fields would mix
// up the texts. The views own nothing: they must point to text that lasts as long as the program,
// as literals do.
struct ShortcutRow {
    std::string_view window;
    // Text for the reader, with the French key names ("Maj" for Shift). It binds no key: the
    // handling is written elsewhere and must be kept in step by hand.
    std::string_view keys;
    std::string_view action;
};

// Rows name their window through these constants, so that the same window is spelled alike on each
// of its lines.
inline constexpr std::string_view everyWindow = "Toutes les fenêtres";
inline constexpr std::string_view mainWindow = "Fenêtre principale";
inline constexpr std::string_view mockupWindow = "Maquette";
inline constexpr std::string_view chartWindow = "Chronogramme";
inline constexpr std::string_view journalWindow = "Journal d'évolution";
// Also the title of the shortcuts window and the accessible name of its table, so a change here
// shows in all three places.
inline constexpr std::string_view shortcutsWindow = "Raccourcis clavier";

// The array's size is deduced and sets the table's number of rows, so a new entry needs no count
// changed. The order here is the order shown: the first entry fills row 0 with "Toutes les
// fenêtres", "F1" and its action. Keys are not unique and cannot serve to look up a row: "Ctrl +
// P" stands under three windows, and "Échap" goes back live during a replay, acknowledges a
// collision in the mock-up and closes the shortcuts window. During a replay the first meaning wins
// over the mock-up's, while the shortcuts window keeps its own. Neighbouring literals join into
// one text, so the first part needs its final space.
inline constexpr auto shortcutRows = std::to_array<ShortcutRow>({
    {everyWindow, "F1", "Afficher les raccourcis clavier"},
    {everyWindow, "F6", "Passer à la fenêtre suivante du programme"},
    {everyWindow, "Ctrl + T", "Ouvrir le chronogramme"},
    {everyWindow, "Ctrl + J", "Ouvrir le journal d'évolution"},
    {everyWindow, "Ctrl + Maj + P", "Pannes simulées"},
    {everyWindow, "Ctrl + Maj + D", "Diagnostic des pannes"},
    {everyWindow, "F9", "Mettre la simulation en pause, la reprendre"},
    {everyWindow, "F10", "Simulation en pause : évolution suivante"},
    {everyWindow, "Ctrl + O", "Ouvrir un exercice"},
    {everyWindow, "Ctrl + E", "Exercice en cours : afficher sa fenêtre"},
    {everyWindow, "Ctrl + Maj + E", "Préparer un exercice (pour le professeur)"},
    {everyWindow, "Ctrl + Maj + B", "Bilan de la classe : lire les travaux rendus (pour le professeur)"},
    {everyWindow, "Échap", "Relecture : retour au direct"},
    {everyWindow, "Entrée", "Relecture : reprendre la simulation à l'instant affiché"},
    {everyWindow, "Tab, Maj + Tab", "Aller à la commande suivante, précédente"},
    {everyWindow, "Espace", "Appuyer sur la commande qui a le focus (tant que la touche est enfoncée)"},

    {mainWindow, "Ctrl + P", "Imprimer la page affichée comme fiche (aperçu avant impression, PDF)"},
    {mainWindow, "Ctrl + Pg Suiv", "Page suivante"},
    {mainWindow, "Ctrl + Pg Préc", "Page précédente"},
    {mainWindow, "Espace",
     "Sur une réceptivité du GRAFCET, système en marche (mode manuel) ou maquette pilotée : l'appuyer "
     "comme à la souris"},
    {mainWindow, "Espace, Entrée",
     "Sur un élément du GRAFCET ou une catégorie (page « Types d'informations ») : le choisir"},
    {mainWindow, "Flèches haut, bas", "Sur la barre de vitesse (page « A propos ») : régler la vitesse"},

    {mockupWindow, "B (maintenue)", "Bouton poussoir"},
    {mockupWindow, "L (maintenue)", "Boucle au sol"},
    {mockupWindow, "T (maintenue)", "Télécommande"},
    {mockupWindow, "V (maintenue)", "Touche « V » du digicode"},
    {mockupWindow, "E", "Véhicule entrant"},
    {mockupWindow, "S", "Véhicule sortant"},
    {mockupWindow, "Flèche haut (maintenue)", "Véhicule entrant : marche avant"},
    {mockupWindow, "Flèche bas (maintenue)", "Véhicule entrant : marche arrière"},
    {mockupWindow, "Pg Préc (maintenue)", "Véhicule sortant : marche avant"},
    {mockupWindow, "Pg Suiv (maintenue)", "Véhicule sortant : marche arrière"},
    {mockupWindow, "Échap", "Acquitter la collision"},
    {mockupWindow, "Flèches", "Sur « Portail » (commande manuelle) : ouvrir, arrêter, fermer"},
    {mockupWindow, "Ctrl + M",
     "Commande externe (Modbus TCP) : un automate réel commande l'installation (aussi depuis la fenêtre "
     "principale et celle des variables)"},

    {chartWindow, "Ctrl + P", "Imprimer le chronogramme tel qu'il est affiché (aperçu, PDF)"},
    {chartWindow, "Ctrl + +", "Zoom avant"},
    {chartWindow, "Ctrl + -", "Zoom arrière"},
    {chartWindow, "Flèches gauche, droite", "Sur la barre de défilement : défiler dans le temps"},
    {chartWindow, "Clic, Flèches gauche, droite",
     "Sur le tracé : relecture à l'instant cliqué, au changement enregistré précédent, suivant"},
    {chartWindow, "Ctrl + Flèches gauche, droite",
     "Sur le tracé : relecture une seconde plus tôt, plus tard"},
    {chartWindow, "Début", "Sur le tracé : relecture au début de l'enregistrement"},

    {journalWindow, "Ctrl + P", "Imprimer le journal et le tableau des transitions (aperçu, PDF)"},
    {journalWindow, "Double-clic, Entrée", "Sur une ligne du journal : relecture à son instant"},

    {shortcutsWindow, "Échap", "Fermer cette fenêtre"},
});
