// Reading teaching texts: bounded, whole, decoded from windows-1252.
#include "widgets/text_memo.h"

#include "widgets/names.h"

#include <QFile>
#include <QFileInfo>
#include <array>

namespace {
// Bytes 0x80 to 0x9F; every other byte is the code point of its own value. The five bytes the
// code page leaves unassigned stand for the control characters of their value, as the system's
// converter reads them. A table this small spares loading that converter's library (over 1 MB).
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = value >= 0x80 && value < 0xA0 ? QChar(windows1252High[value - 0x80]) : QChar(value);
    }
    return text;
}

QString decodeWindows1252Text(const QByteArray &bytes)
{
    QString text = decodeWindows1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

TextFileResult textFromBytes(const QByteArray &bytes)
{
    if (bytes.size() > maxTextFileBytes)
        return {TextFileResult::Status::TooLarge, {}};
    return {TextFileResult::Status::Loaded, decodeWindows1252Text(bytes)};
}

TextFileResult readTextFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {TextFileResult::Status::CannotOpen, {}};
    if (info.size() > maxTextFileBytes)
        return {TextFileResult::Status::TooLarge, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {TextFileResult::Status::CannotOpen, {}};
    // The size it had, and one byte more: a file that grew since the check reads on to one byte
    // past the limit and is still refused. Each text of a few kilobytes no longer costs a buffer
    // of the limit's size.
    QByteArray bytes = file.read(info.size() + 1);
    if (bytes.size() > info.size())
        bytes += file.read(maxTextFileBytes + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError)
        return {TextFileResult::Status::CannotOpen, {}};
    return textFromBytes(bytes);
}

namespace {
void setBase(QWidget *memo, QRgb color)
{
    QPalette pal = memo->palette();
    pal.setColor(QPalette::Base, QColor(color));
    memo->setPalette(pal);
}
} // namespace

TextMemo::TextMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // As the classic memo: Tab goes on to the next control instead of typing a tab, so that the
    // keyboard is never caught in an editable memo.
    setTabChangesFocus(true);
    // The style's own base need not be white: the memo shows the colour it reports from the start.
    setBase(this, m_color);
}

TextFileResult::Status TextMemo::loadFromFile(const QString &path)
{
    const TextFileResult result = readTextFile(path);
    if (result.status == TextFileResult::Status::Loaded)
        setPlainText(result.text);
    return result.status;
}

void TextMemo::setColor(QRgb color)
{
    if (color == m_color)
        return;
    m_color = color;
    setBase(this, color);
}

TextMemo *makeMemo(QWidget *parent, const char *name, QRect place, QRgb color, bool readOnly,
                   bool verticalScroll, const QString &text)
{
    auto *memo = named(new TextMemo(parent), name);
    memo->setGeometry(place);
    memo->setColor(color);
    memo->setReadOnly(readOnly);
    memo->setVerticalScrollBarPolicy(verticalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setPlainText(text);
    return memo;
}
