// The mock-up window's member that holds each piece of the scene table, so that the window's
// code turns the table's names into its sprites when it is compiled.
#pragma once

#include "mockup/scene_table.h"
#include "mockup/tfmaquette.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace SceneTable {

using Member = Sprite *MaquetteWidgets::*;

struct PieceMember {
    std::string_view name;
    Member member;
};

inline constexpr std::array<PieceMember, pieces.size()> pieceMembers = {{
    {"Image15", &MaquetteWidgets::Image15},
    {"Image13", &MaquetteWidgets::Image13},
    {"Image1", &MaquetteWidgets::Image1},
    {"Image8", &MaquetteWidgets::Image8},
    {"Image2", &MaquetteWidgets::Image2},
    {"Image4", &MaquetteWidgets::Image4},
    {"Image3", &MaquetteWidgets::Image3},
    {"Image5", &MaquetteWidgets::Image5},
    {"Imgyro", &MaquetteWidgets::Imgyro},
    {"Image7", &MaquetteWidgets::Image7},
    {"Image9", &MaquetteWidgets::Image9},
    {"Image10", &MaquetteWidgets::Image10},
    {"Image11", &MaquetteWidgets::Image11},
    {"Image12", &MaquetteWidgets::Image12},
    {"Image14", &MaquetteWidgets::Image14},
    {"Image6", &MaquetteWidgets::Image6},
}};

constexpr Member memberOf(std::string_view name)
{
    for (const PieceMember &piece : pieceMembers)
        if (piece.name == name)
            return piece.member;
    // Reached only for a name without a member: where the lookup is constant, a build error.
    throw "scene piece without a member";
}

// The members of the named pieces, in the same order.
template <std::size_t N>
constexpr std::array<Member, N> membersOf(const std::array<std::string_view, N> &names)
{
    std::array<Member, N> members{};
    std::ranges::transform(names, members.begin(), memberOf);
    return members;
}

static_assert(std::ranges::all_of(pieces, [](const Piece &piece) { return memberOf(piece.name) != nullptr; }),
              "every piece of the scene has its member");

} // namespace SceneTable
