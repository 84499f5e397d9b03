// Object names and texts held in constexpr tables as UTF-8 views, turned into Qt strings.
#pragma once

#include <QObject>
#include <QString>
#include <string_view>

inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Gives the object its name and hands it back, so creation and naming read as one line.
template <typename T> T *named(T *object, std::string_view name)
{
    object->setObjectName(toQString(name));
    return object;
}
