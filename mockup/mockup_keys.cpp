// The mock-up window's keys: each plays its control through the control's own handlers, so a
// key does exactly what the mouse does there, and a focused control keeps the keys it uses.
#include "mockup/mockup_keys.h"

#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "widgets/held_control.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace {
bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

bool isPageKey(int key)
{
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

bool typesText(const QWidget *focus)
{
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(focus))
        return !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(focus))
        return !rich->isReadOnly();
    if (const auto *line = qobject_cast<const QLineEdit *>(focus))
        return !line->isReadOnly();
    return false;
}

// The control under the focus, seen through the viewport a text box gives the focus to.
const QWidget *focusedControl(const QWidget *focus)
{
    if (focus && focus->parentWidget() && qobject_cast<const QAbstractScrollArea *>(focus->parentWidget()))
        return focus->parentWidget();
    return focus;
}
} // namespace

MockupKeys::MockupKeys(Tfmaquette *window) : QObject(window), m_window(window)
{
    // The keys must be seen before the focused control, which would otherwise take the arrows
    // to move the focus; the window itself learns that it lost the keyboard.
    qApp->installEventFilter(this);
}

bool MockupKeys::focusKeeps(const QWidget *focus, const QKeyEvent &event)
{
    focus = focusedControl(focus);
    if (!focus)
        return false;
    const int key = event.key();
    if (typesText(focus) && !event.text().isEmpty() && event.text().at(0).isPrint())
        return true;
    const bool scrolls =
        qobject_cast<const QAbstractSlider *>(focus) || qobject_cast<const QAbstractScrollArea *>(focus) ||
        qobject_cast<const QAbstractSpinBox *>(focus) || qobject_cast<const QComboBox *>(focus);
    if (isArrow(key))
        return scrolls || qobject_cast<const QRadioButton *>(focus);
    if (isPageKey(key))
        return scrolls;
    return false;
}

const MockupKeys::Binding *MockupKeys::bindingOf(const QKeyEvent &event)
{
    // Releases match by key alone: a modifier pressed meanwhile must not keep a control down.
    if (event.type() == QEvent::KeyPress &&
        (event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier)
        return nullptr;
    for (const Binding &binding : bindings)
        if (binding.key == event.key())
            return &binding;
    return nullptr;
}

bool MockupKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_window && (type == QEvent::WindowDeactivate || type == QEvent::Hide)) {
        releaseAll();
        return false;
    }
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType() ||
        static_cast<QWidget *>(watched)->window() != m_window)
        return false;
    const auto &keyEvent = *static_cast<QKeyEvent *>(event);
    const Binding *binding = bindingOf(keyEvent);
    QWidget *focus = QApplication::focusWidget();
    if (!binding || (focus && focus->window() == m_window && focusKeeps(focus, keyEvent)))
        return false;
    // A held key repeats; the control stays down once, as under a held mouse button.
    if (!keyEvent.isAutoRepeat()) {
        if (type == QEvent::KeyPress)
            press(*binding);
        else
            release(*binding);
    }
    return true;
}

bool MockupKeys::isShown(const QString &piece) const
{
    const auto *sprite = m_window->findChild<Sprite *>(piece);
    return sprite && sprite->isVisible();
}

void MockupKeys::press(const Binding &binding)
{
    switch (binding.play) {
    case Play::HeldButton:
    case Play::Click: {
        // Only a control the mouse could reach: shown, with its panel, and enabled.
        auto *button = m_window->findChild<QAbstractButton *>(QString::fromLatin1(binding.control));
        if (!button || !button->isVisible() || !button->isEnabled())
            return;
        if (binding.play == Play::Click)
            button->click();
        else if (HeldControl *held = HeldControl::of(button))
            held->press(HeldControl::key(binding.key));
        return;
    }
    case Play::PushButton:
        // Pressed already (the mouse holds it), the released picture is hidden.
        if (m_pushButtonHeld || !isShown(QStringLiteral("Image12")))
            return;
        m_pushButtonHeld = true;
        m_window->Image12MouseDown(Qt::LeftButton);
        return;
    case Play::GroundLoop: {
        if (m_loopHeld || !isShown(QStringLiteral("Image14")))
            return;
        // The key presses the loop where the hand shows, on its outline.
        auto *loop = m_window->findChild<Sprite *>(QStringLiteral("Image14"));
        const Qt::CursorShape shown = loop->cursor();
        loop->setCursor(Qt::PointingHandCursor);
        m_loopHeld = true;
        m_window->Image14MouseDown();
        loop->setCursor(shown);
        return;
    }
    case Play::Acknowledge:
        // The key acknowledges a collision, never nothing: an acknowledgement also sets copt.
        if (m_window->installation().collision)
            m_window->Image10Click();
        return;
    }
}

void MockupKeys::release(const Binding &binding)
{
    switch (binding.play) {
    case Play::HeldButton:
        if (auto *button = m_window->findChild<QAbstractButton *>(QString::fromLatin1(binding.control)))
            if (HeldControl *held = HeldControl::of(button))
                held->release(HeldControl::key(binding.key));
        return;
    case Play::PushButton:
        if (std::exchange(m_pushButtonHeld, false))
            m_window->Image12MouseUp();
        return;
    case Play::GroundLoop:
        if (std::exchange(m_loopHeld, false))
            m_window->Image14MouseUp();
        return;
    case Play::Click:
    case Play::Acknowledge: return;
    }
}

void MockupKeys::releaseAll()
{
    for (const Binding &binding : bindings)
        release(binding);
}
