// The four kinds of information of the quiz: the category labels' tags, places, captions,
// and the board slots each one is the right answer for, from the elementTable' roles.
#pragma once

#include "board/slot_table.h"
#include "model/elements.h"

#include <array>
#include <string_view>

// The element a board slot names: the input of a receptivity, the variable of an action.
constexpr const ElementInfo *elementOfSlot(const BoardSlot &slot)
{
    if (!slot.input.empty())
        return &elementTable[VariableName::indexOf(slot.input)];
    return slot.role == SlotRole::Action ? elementNamedIgnoringCase(slot.text) : nullptr;
}

// The slots whose element plays the role; they must lie together, checked when compiled.
constexpr SlotRange slotsWithRole(ChainRole role)
{
    SlotRange range{-1, -1};
    for (int slot = 0; slot < int(boardSlots.size()); ++slot) {
        const ElementInfo *element = elementOfSlot(boardSlots[std::size_t(slot)]);
        if (!element || element->role != role)
            continue;
        if (range.first < 0)
            range.first = slot;
        else if (range.last != slot - 1)
            throw "the slots of this role are not together";
        range.last = slot;
    }
    return range;
}

struct QuizCategory {
    const char *name; // objectName of the category label
    int tag;
    int left, top; // in the group box "Chaîne d'informations"
    std::string_view caption;
    SlotRange right; // the board slots it is the right answer for
};

constexpr std::array<QuizCategory, 4> quizCategories = {{
    {"lacr", 0, 16, 40, "Grandeurs\nphysiques\nà acquérir", slotsWithRole(ChainRole::PhysicalQuantity)},
    {"lacons", 1, 12, 160, "Informations\nissues d'autres\nsystèmes\nd'interfaces H/M",
     slotsWithRole(ChainRole::FromOtherSystems)},
    {"lavisu", 2, 524, 36, "Informations destinées\nà d'autres systèmes et\naux interfaces H/M",
     slotsWithRole(ChainRole::ToOtherSystems)},
    {"laordre", 3, 460, 208, "Ordres", slotsWithRole(ChainRole::Order)},
}};
