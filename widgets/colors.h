// The named colours of the program, as exact RGB values: colour tests compare them exactly.
#pragma once

#include <QColor>
#include <QRgb>

namespace Colors {
constexpr QRgb lime = qRgb(0, 255, 0);
constexpr QRgb yellow = qRgb(255, 255, 0);
constexpr QRgb white = qRgb(255, 255, 255);
constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb teal = qRgb(0, 128, 128);
constexpr QRgb maroon = qRgb(128, 0, 0);
constexpr QRgb blue = qRgb(0, 0, 255);
constexpr QRgb navy = qRgb(0, 0, 128);
constexpr QRgb red = qRgb(255, 0, 0);
constexpr QRgb silver = qRgb(192, 192, 192);
constexpr QRgb olive = qRgb(128, 128, 0);
constexpr QRgb lightGreen = qRgb(230, 255, 230);
constexpr QRgb lightCyan = qRgb(221, 255, 255);

// The classic colour value keeps blue in the high byte: light green is 15138790.
constexpr int toColorValue(QRgb c)
{
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}
} // namespace Colors
