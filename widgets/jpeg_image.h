// Decoding a JPEG held in memory with libjpeg, without ever ending the program on bad data.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The decoded picture in RGB, or a null image with the reason in *error when the bytes are
// empty, truncated, corrupt or not a JPEG at all.
QImage decodeJpeg(const QByteArray &bytes, QString *error = nullptr);
