// The mock-up scene's pieces as the window creates them, and the order in which the motion
// stacks a vehicle against the gate. The window and the asset tool's previews both read this,
// so the previews stack the scene as the program does.
#pragma once

#include <QRect>
#include <array>
#include <span>
#include <string_view>

namespace SceneTable {

struct Piece {
    std::string_view name; // the sprite's name, and its picture's as ":/scene/<name>.png"
    QRect place;
    bool hasPicture; // without one, a bare click area
    bool transparent;
    bool visible;
};

// Stacking order at start, bottom first.
inline constexpr std::array<Piece, 16> pieces = {{
    {"Image15", {312, -4, 205, 93}, false, false, true},
    {"Image13", {176, 224, 221, 60}, true, true, true},
    {"Image1", {629, 45, 168, 119}, true, true, false},
    {"Image8", {451, 103, 12, 14}, true, true, true},
    {"Image2", {5, 1, 289, 197}, true, true, true},
    {"Image4", {190, 89, 280, 152}, true, true, true},
    {"Image3", {448, 112, 298, 182}, true, true, true},
    {"Image5", {231, 75, 33, 134}, true, true, true},
    {"Imgyro", {451, 103, 12, 14}, true, true, true},
    {"Image7", {213, 69, 16, 21}, true, true, true},
    {"Image9", {213, 69, 16, 21}, true, true, true},
    {"Image10", {308, -4, 217, 91}, true, true, false},
    {"Image11", {548, 168, 42, 36}, true, false, true},
    {"Image12", {548, 168, 42, 37}, true, false, true},
    {"Image14", {176, 224, 221, 60}, true, true, true},
    {"Image6", {1, 245, 174, 109}, true, true, false},
}};

// The button "Etat des variables" is a real button over the scene, above every piece.
inline constexpr QRect variablesButtonPlace{560, 316, 121, 33};

// The piece of that name; a name outside the table does not compile where the lookup is constant.
constexpr const Piece &piece(std::string_view name)
{
    for (const Piece &p : pieces)
        if (p.name == name)
            return p;
    throw "unknown scene piece";
}

// What the motion brings to front, in this order, once a vehicle has moved: the vehicle over
// the gate and its front post, or the gate and the post over the vehicle; the right-hand
// gateway and the push button stay on top either way.
inline constexpr std::array<std::string_view, 4> incomingInFront = {"Image1", "Image3", "Image11", "Image12"};
inline constexpr std::array<std::string_view, 6> outgoingInFront = {"Image4", "Image5",  "Image6",
                                                                    "Image3", "Image11", "Image12"};
inline constexpr std::array<std::string_view, 5> gateInFront = {"Image4", "Image5", "Image3", "Image11",
                                                                "Image12"};

struct VehicleStacking {
    std::string_view vehicle;
    int inFrontUpTo; // in front of the gate while its left is at most this
    std::span<const std::string_view> inFront;
};

inline constexpr VehicleStacking incoming{"Image1", 315, incomingInFront};
inline constexpr VehicleStacking outgoing{"Image6", 372, outgoingInFront};
inline constexpr std::array<VehicleStacking, 2> vehicles = {incoming, outgoing};

// The pieces a vehicle at this left brings to front.
constexpr std::span<const std::string_view> broughtToFront(const VehicleStacking &vehicle, int left)
{
    return left <= vehicle.inFrontUpTo ? vehicle.inFront : std::span<const std::string_view>(gateInFront);
}

} // namespace SceneTable
