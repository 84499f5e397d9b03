// The tagged label: paints its own opaque background and text, sizes itself to its text.
#include "widgets/tag_label.h"

#include "widgets/accessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

TagLabel::TagLabel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, !m_transparent);
    fitToText();
}

void TagLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (m_autoSize)
        fitToText();
    update();
    notifyAccessible(this, QAccessible::NameChanged);
}

void TagLabel::setColor(QRgb color)
{
    if (color == m_color)
        return;
    const QRgb previous = m_color;
    m_color = color;
    update();
    // The colours may carry a state that the label's description tells.
    notifyAccessible(this, QAccessible::DescriptionChanged);
    emit colorChanged(this, previous);
}

void TagLabel::setFontColor(QRgb color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    update();
    notifyAccessible(this, QAccessible::DescriptionChanged);
}

void TagLabel::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    update();
}

void TagLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        fitToText();
}

void TagLabel::setLabelFont(const QFont &font)
{
    setFont(font);
    if (m_autoSize)
        fitToText();
    update();
}

void TagLabel::setLeft(int left)
{
    if (left != x())
        move(left, y());
}

void TagLabel::setTop(int top)
{
    if (top != y())
        move(x(), top);
}

QSize TagLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    if (m_text.isEmpty())
        return {0, metrics.height()};
    return metrics.boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, m_text).size();
}

void TagLabel::fitToText()
{
    // An empty label keeps its width, as the classic auto-sized label does, but takes a line's height.
    const QSize hint = sizeHint();
    const int width = m_text.isEmpty() ? this->width() : hint.width();
    if (width != this->width() || hint.height() != height())
        resize(width, hint.height());
}

void TagLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_transparent)
        painter.fillRect(rect(), QColor(m_color));
    if (m_text.isEmpty())
        return;
    painter.setPen(QColor(m_fontColor));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, m_text);
    if (hasFocus())
        paintFocusFrame(painter);
}

void TagLabel::paintFocusFrame(QPainter &painter) const
{
    // Drawn over the pixels, never a colour of the label: the colours carry the program's state.
    // A solid line in black or white, whichever stands out more from what it is drawn on: one of
    // the two contrasts at least 4.5:1 with any colour.
    const QRgb background = m_transparent && parentWidget()
                                ? parentWidget()->palette().color(parentWidget()->backgroundRole()).rgb()
                                : m_color;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(focusFrameColor(background)), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QRgb TagLabel::focusFrameColor(QRgb background)
{
    // Relative luminance of sRGB, as contrast ratios are reckoned.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(qRed(background)) + 0.7152 * linear(qGreen(background)) +
                             0.0722 * linear(qBlue(background));
    // Against black (luminance 0) and white (1): (L + 0.05) / 0.05 and 1.05 / (L + 0.05).
    return (luminance + 0.05) / 0.05 >= 1.05 / (luminance + 0.05) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
}

// Press and release are reported for every button; a click is the left button's alone.
void TagLabel::mousePressEvent(QMouseEvent *event)
{
    m_mouseHeld = true;
    if (event->button() == Qt::LeftButton)
        m_pressInside = true;
    emit pressed(this, event->button());
}

// The second press of a double-click is a press like any other, but its release makes no click.
void TagLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_mouseHeld = true;
    if (event->button() == Qt::LeftButton)
        m_pressInside = false;
    emit pressed(this, event->button());
}

void TagLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    const bool click = left && m_pressInside && rect().contains(event->position().toPoint());
    if (left)
        m_pressInside = false;
    if (event->buttons() == Qt::NoButton)
        m_mouseHeld = false;
    emit released(this, event->button());
    if (click)
        emit clicked(this);
}

void TagLabel::activate()
{
    if (m_mouseHeld || m_keyHeld)
        return;
    emit pressed(this, Qt::LeftButton);
    emit released(this, Qt::LeftButton);
    emit clicked(this);
}

void TagLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) ||
        (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key repeats: the label stays pressed once, as under a held mouse button.
    if (event->isAutoRepeat())
        return;
    if (key != Qt::Key_Space) {
        activate();
        return;
    }
    if (m_mouseHeld || m_keyHeld)
        return;
    m_keyHeld = true;
    emit pressed(this, Qt::LeftButton);
}

void TagLabel::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space || event->isAutoRepeat() || !m_keyHeld) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    m_keyHeld = false;
    emit released(this, Qt::LeftButton);
    emit clicked(this);
}

void TagLabel::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TagLabel::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
    // The Space key's release now goes to another control: the label lets go without a click,
    // as a mouse released away from it.
    if (m_keyHeld) {
        m_keyHeld = false;
        emit released(this, Qt::LeftButton);
    }
}
