// A multi-line text box that loads a text file whole (windows-1252; CR LF, lone CR and lone LF
// end a line) and keeps its text when the load fails.
#pragma once

#include <QByteArray>
#include <QPlainTextEdit>

struct TextFileResult {
    enum class Status { Loaded, CannotOpen, TooLarge };
    Status status = Status::CannotOpen;
    QString text;
};

// Files larger than this are refused rather than loaded into a memo.
constexpr qint64 maxTextFileBytes = 1024 * 1024;

// Decodes windows-1252 bytes and turns every CR LF, lone CR and lone LF into '\n'.
QString decodeWindows1252Text(const QByteArray &bytes);
// A teaching text's bytes as the memo would show them, or TooLarge past the size limit.
TextFileResult textFromBytes(const QByteArray &bytes);
TextFileResult readTextFile(const QString &path);

class TextMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextMemo(QWidget *parent = nullptr);

    // Replaces the whole text with the file's; on failure the text stays as it was.
    TextFileResult::Status loadFromFile(const QString &path);

    QRgb color() const { return m_color; }
    void setColor(QRgb color);

private:
    QRgb m_color = qRgb(255, 255, 255);
};

// A named memo at a place, with its colour, read-only state, vertical scroll bar (never a
// horizontal one) and first text.
TextMemo *makeMemo(QWidget *parent, const char *name, QRect place, QRgb color, bool readOnly,
                   bool verticalScroll, const QString &text);
