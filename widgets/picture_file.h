// Reading the program's pictures, and their drawings for dense screens: beside "name.png" may lie
// "name@2x.png", the same drawing with twice the pixels each way. Qt's QImage and QPixmap never
// pick that file from the plain name, so every picture goes through here.
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The "@2x" file beside a picture: ":/scene/Image1.png" gives ":/scene/Image1@2x.png".
QString sharpPath(const QString &path);

// The picture at path, PNG or BMP through Qt, JPEG through the program's decoder; a null image
// when it cannot be read, with the reason in *error.
QImage readPicture(const QString &path, QString *error = nullptr);

// The picture to draw on a screen of the given device pixel ratio, in place of the picture of
// the given size at path: above 1, its "@2x" drawing, with device pixel ratio 2. Null at ratio 1
// (nothing is read then), and where that file is missing or not twice the size: the plain
// picture is drawn scaled instead. What a pupil clicks keeps following the plain picture.
QImage sharpPicture(const QString &path, QSize size, qreal ratio);

// Adds the picture at path to the icon for the mode, pixels of the key colour see-through, and
// on a screen of device pixel ratio above 1 its "@2x" drawing beside it. Gives the picture's
// size, empty when it cannot be read: the icon is left as it was then.
QSize addIconPicture(QIcon &icon, const QString &path, qreal ratio, QIcon::Mode mode = QIcon::Normal,
                     std::optional<QRgb> key = std::nullopt);
