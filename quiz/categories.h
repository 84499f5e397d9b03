// The four kinds of information of the quiz: the category labels' tags, places, captions,
// and the board slots each one is the right answer for.
#pragma once

#include "board/slot_table.h"

#include <array>
#include <string_view>

struct QuizCategory {
    const char *name; // objectName of the category label
    int tag;
    int left, top; // in the group box "Chaîne d'informations"
    std::string_view caption;
    SlotRange right; // the board slots it is the right answer for
};

constexpr std::array<QuizCategory, 4> quizCategories = {{
    {"lacr", 0, 16, 40, "Grandeurs\nphysiques\nà acquérir",
     slotsWithTexts({"boucle", "copt", "/copt", "cpo", "cpf"})},
    {"lacons", 1, 12, 160, "Informations\nissues d'autres\nsystèmes\nd'interfaces H/M",
     slotsWithTexts({"bp", "digic", "telec"})},
    {"lavisu", 2, 524, 36, "Informations destinées\nà d'autres systèmes et\naux interfaces H/M",
     slotsWithTexts({"AVERTIR"})},
    {"laordre", 3, 460, 208, "Ordres", slotsWithTexts({"OUVRIR", "FERMER"})},
}};
