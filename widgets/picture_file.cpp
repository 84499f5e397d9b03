// The program's one picture reader, and the choice of the "@2x" drawing on dense screens.
#include "widgets/picture_file.h"

#include "widgets/jpeg_image.h"
#include "widgets/see_through.h"

#include <QFile>
#include <QImageReader>

namespace {
constexpr int sharpScale = 2;
}

QString sharpPath(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash + 1)
        return path + QStringLiteral("@2x");
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

QImage readPicture(const QString &path, QString *error)
{
    if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = file.errorString();
            return {};
        }
        return decodeJpeg(file.readAll(), error);
    }
    QImageReader reader(path);
    // Left to guess, the reader would load every image format plugin to ask each whether it
    // reads the file before trying its own PNG reader: three libraries the start never needs.
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        reader.setFormat("png");
        reader.setAutoDetectImageFormat(false);
    }
    const QImage image = reader.read();
    if (image.isNull() && error)
        *error = reader.errorString();
    return image;
}

QImage sharpPicture(const QString &path, QSize size, qreal ratio)
{
    if (ratio <= 1.0)
        return {};
    const QString sharp = sharpPath(path);
    if (!QFile::exists(sharp))
        return {};
    QImage image = readPicture(sharp);
    if (image.size() != size * sharpScale) {
        qWarning("%s is not twice the size of its picture: the picture is drawn scaled", qPrintable(sharp));
        return {};
    }
    image.setDevicePixelRatio(sharpScale);
    return image;
}

QSize addIconPicture(QIcon &icon, const QString &path, qreal ratio, QIcon::Mode mode, std::optional<QRgb> key)
{
    const QImage image = readPicture(path);
    if (image.isNull())
        return {};
    for (const QImage &drawing : {image, sharpPicture(path, image.size(), ratio)}) {
        if (!drawing.isNull())
            icon.addPixmap(QPixmap::fromImage(key ? withoutColour(drawing, *key) : drawing), mode);
    }
    return image.size();
}
