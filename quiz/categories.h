// The four kinds of information of the quiz: the category labels' tags, places, captions,
// and the board slots each one is the right answer for.
#pragma once

#include <array>
#include <string_view>

struct QuizCategory {
    const char *name; // objectName of the category label
    int tag;
    int left, top; // in the group box "Chaîne d'informations"
    std::string_view caption;
    int firstRightSlot, lastRightSlot; // inclusive
};

constexpr std::array<QuizCategory, 4> quizCategories = {{
    {"lacr", 0, 16, 40, "Grandeurs\nphysiques\nà acquérir", 14, 23},
    {"lacons", 1, 12, 160, "Informations\nissues d'autres\nsystèmes\nd'interfaces H/M", 11, 13},
    {"lavisu", 2, 524, 36, "Informations destinées\nà d'autres systèmes et\naux interfaces H/M", 33, 33},
    {"laordre", 3, 460, 208, "Ordres", 30, 32},
}};
