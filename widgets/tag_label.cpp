// The tagged label: paints its own opaque background and text, sizes itself to its text.
#include "widgets/tag_label.h"

#include "widgets/accessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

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
    // Dots of the text's colour on the background's: seen on every background the label takes.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(m_color), 1));
    painter.drawRect(frame);
    painter.setPen(QPen(QColor(m_fontColor), 1, Qt::DotLine));
    painter.drawRect(frame);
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
