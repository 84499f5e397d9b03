// The fixed meaning of every board label slot (text, place, role, boards, input) and the places
// of the step markers. Every part of the program that names a slot reads it from here.
#pragma once

#include <QPoint>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

enum class SlotRole { StepNumber, OrSign, Receptivity, Action, Spare };

// The boards a slot is shown on: every drawn board, or GRAFCET n°2 only.
enum class SlotBoards { All, SecondOnly };

struct BoardSlot {
    std::string_view text = {}; // empty: never written or placed by the drawing
    int left = 0;
    int top = 0;
    SlotRole role = SlotRole::Spare;
    SlotBoards boards = SlotBoards::All;
    std::string_view input = {}; // the variable whose truth the label carries, empty for none
    bool negated = false;        // true while the input is "0" ("/copt")
    int leftOnSecond = -1;       // a left of its own on GRAFCET n°2, -1 for none
};

inline constexpr std::array<BoardSlot, 36> boardSlots = [] {
    using enum SlotRole;
    using enum SlotBoards;
    constexpr BoardSlot spareOnSecond{.boards = SecondOnly};
    constexpr BoardSlot spare{};
    return std::array<BoardSlot, 36>{{
        {"0", 112, 48, StepNumber},
        {"1", 112, 128, StepNumber},
        {"2", 112, 200, StepNumber},
        {"3", 112, 296, StepNumber},
        {"4", 164, 392, StepNumber, SecondOnly},
        {"5", 112, 492, StepNumber, SecondOnly},
        {"+", 148, 88, OrSign},  // 0→1, after "bp"
        {"+", 206, 88, OrSign},  // 0→1, after "boucle"
        {"+", 248, 88, OrSign},  // 0→1, after "digic"
        {"+", 160, 164, OrSign}, // 1→2
        {"+", 168, 236, OrSign}, // 2→3
        {"bp", 128, 88, Receptivity, All, "bp"},
        {"digic", 214, 88, Receptivity, All, "digic"},
        {"telec", 262, 88, Receptivity, All, "telec"},
        {"boucle", 158, 88, Receptivity, All, "boucle"},
        {"copt", 128, 164, Receptivity, All, "copt"},
        {"cpo", 170, 164, Receptivity, All, "cpo"},
        {"/copt", 128, 236, Receptivity, All, "copt", true},
        {"cpo", 178, 236, Receptivity, All, "cpo"},
        // "cpf" moves beside the left branch of GRAFCET n°2.
        {"cpf", 128, 354, Receptivity, All, "cpf", false, 60},
        {"copt", 180, 354, Receptivity, SecondOnly, "copt"},
        {"cpo", 132, 450, Receptivity, SecondOnly, "cpo"},
        {"/copt", 132, 524, Receptivity, SecondOnly, "copt", true},
        {"/copt", 268, 496, Receptivity, SecondOnly, "copt", true},
        spareOnSecond,
        spareOnSecond,
        spareOnSecond,
        spareOnSecond,
        spareOnSecond,
        spareOnSecond,
        {"OUVRIR", 148, 128, Action},
        {"FERMER", 148, 296, Action},
        {"OUVRIR", 200, 392, Action, SecondOnly},
        {"AVERTIR", 220, 296, Action},
        spare,
        spare,
    }};
}();

// Slots first to last, inclusive.
struct SlotRange {
    int first;
    int last;
};

// The slots whose label carries the input, in slot order; N is their count, checked when compiled.
template <std::size_t N> constexpr std::array<int, N> slotsOfInput(std::string_view input)
{
    std::array<int, N> result{};
    std::size_t found = 0;
    for (int slot = 0; slot < int(boardSlots.size()); ++slot) {
        if (boardSlots[std::size_t(slot)].input != input)
            continue;
        if (found == N)
            throw "more slots carry the input than counted";
        result[found++] = slot;
    }
    if (found != N)
        throw "fewer slots carry the input than counted";
    return result;
}

// The last slot of a role.
constexpr int lastSlotOf(SlotRole role)
{
    int last = -1;
    for (int slot = 0; slot < int(boardSlots.size()); ++slot)
        if (boardSlots[std::size_t(slot)].role == role)
            last = slot;
    return last;
}

// The range from the first to the last slot whose text is one of these; every slot inside it
// must have one of them, checked when compiled.
constexpr SlotRange slotsWithTexts(std::initializer_list<std::string_view> texts)
{
    const auto listed = [&](int slot) {
        for (std::string_view text : texts)
            if (boardSlots[std::size_t(slot)].text == text)
                return true;
        return false;
    };
    SlotRange range{-1, -1};
    for (int slot = 0; slot < int(boardSlots.size()); ++slot) {
        if (!listed(slot))
            continue;
        if (range.first < 0)
            range.first = slot;
        else if (range.last != slot - 1)
            throw "the slots with these texts are not together";
        range.last = slot;
    }
    return range;
}

// Fixed ranges some routines walk: the quiz's "?" reaches the step numbers, OR signs,
// receptivities and three spare slots, not the actions; stopping the manual mode blanks the
// labels from the last OR sign on; a change of piloting blanks those up to the "?"'s last.
inline constexpr int lastHelpedSlot = 26;
inline constexpr SlotRange manualStopBlanks{10, 35};
inline constexpr SlotRange pilotingBlanks{0, lastHelpedSlot};

// Where each step's marker sits, inside the lower right of its box; markers 6 to 10 mark no
// step and stay at the first marker's column, top 0.
inline constexpr std::array<QPoint, 11> stepMarkerPlaces{{
    {124, 60},
    {124, 140},
    {124, 214},
    {124, 308},
    {176, 408},
    {128, 502},
    {124, 0},
    {124, 0},
    {124, 0},
    {124, 0},
    {124, 0},
}};
