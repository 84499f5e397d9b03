// The speed setting and its file "parametrage.txt": reading a position from bytes or from the
// file, writing it back, and the French texts of what can go wrong.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <optional>

constexpr QLatin1StringView speedFileName{"parametrage.txt"};
constexpr int minSpeedPosition = 1;
constexpr int maxSpeedPosition = 4;
// Only this many bytes of a settings file are ever looked at; a first line without its end
// within them is too long to be a setting.
constexpr qsizetype speedReadLimit = 4096;

// The mock-up's motion interval, in milliseconds, for a track bar position.
constexpr int motionInterval(int position)
{
    return 10 * position;
}

// What a settings file gives: a position, an error text, or neither when there is no file.
struct SpeedReading {
    std::optional<int> position; // 1..4
    QString error;               // in French, for the error box
    // The bytes read from the file (at most speedReadLimit + 1); none when there was no file.
    std::optional<QByteArray> seen;
};

// Reads the position from the first line of a settings file's bytes: the text after the first
// "=" (the whole line without one), spaces around it ignored, an optional sign and decimal
// digits, clamped into 1..4. Any bytes are accepted; only the first speedReadLimit are read.
SpeedReading readSpeed(QByteArrayView bytes);

// The same from a file: no file gives neither a position nor an error; a file that cannot be
// read gives the platform's reason in French.
SpeedReading readSpeedFile(const QString &path);

// The line written for a position: "Vitesse=", the digits, CR LF.
QByteArray speedLine(int position);

// Writes the line through a temporary file that replaces the old one only once it is whole; where
// the folder takes no new file, rewrites the existing file in place; never through a symbolic
// link. Returns the reason in French when it fails (the old contents kept where the system
// allows), an empty text when written.
QString writeSpeedFile(const QString &path, int position);

// A file larger than this that holds no "Vitesse=" line is not a settings file: it is never
// replaced.
constexpr qsizetype settingsFileLargest = 1024;

// What closing did with the settings file.
struct SpeedSave {
    enum class Outcome {
        Written,
        // Another copy of the program changed the file since this one read it, and this pupil
        // left the speed alone: the other copy's choice stays, and nothing needs saying.
        KeptOthers,
        // The file is a symbolic link, or too large to be settings: it stays as it is, and the
        // message says so; the program still closes.
        LeftAlone,
        // The message says why; the window stays open.
        Failed,
    };
    Outcome outcome;
    QString message;
};

// The close's save: the position written unless the file must be left as it is. seen is what
// the file held when read at start, moved whether the pupil moved the track bar since.
SpeedSave saveSpeedAtClose(const QString &path, int position, bool moved,
                           const std::optional<QByteArray> &seen);

// The French text of an operating-system file error number.
QString fileErrorText(int code);
