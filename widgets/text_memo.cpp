// Reading teaching texts: bounded, whole, decoded from windows-1252.
#include "widgets/text_memo.h"

#include "widgets/names.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

QString decodeWindows1252Text(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1252");
    QString text = decoder.decode(bytes);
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
    // Read one byte past the limit so a file that grew since the check is still refused.
    const QByteArray bytes = file.read(maxTextFileBytes + 1);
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
