// The held control: the button's own mouse and Space key go through one press and one release.
#include "widgets/held_control.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>

HeldControl::HeldControl(QAbstractButton *button) : QObject(button)
{
    button->installEventFilter(this);
    // Clicks from code or from assistive technology still reach the button's own signals: they
    // are a press and a release, the mouse and the Space key never come this way.
    connect(button, &QAbstractButton::pressed, this, [this] { press({Holder::Kind::Activation, 0}); });
    connect(button, &QAbstractButton::released, this, [this] {
        release({Holder::Kind::Activation, 0});
        // A click while something else holds the control must not lift the button's look.
        if (isHeld())
            this->button()->setDown(true);
    });
}

HeldControl *HeldControl::of(const QAbstractButton *button)
{
    return button->findChild<HeldControl *>(QString(), Qt::FindDirectChildrenOnly);
}

QAbstractButton *HeldControl::button() const
{
    return static_cast<QAbstractButton *>(parent());
}

bool HeldControl::press(Holder holder)
{
    if (m_holder)
        return false;
    m_holder = holder;
    button()->setDown(true);
    emit pressed();
    return true;
}

bool HeldControl::release(Holder holder)
{
    if (m_holder != holder)
        return false;
    m_holder.reset();
    button()->setDown(false);
    emit released();
    return true;
}

bool HeldControl::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: press(mouse(static_cast<QMouseEvent *>(event)->button())); return true;
    case QEvent::MouseButtonRelease:
        // The button that pressed keeps the mouse until its release, wherever the pointer is.
        release(mouse(static_cast<QMouseEvent *>(event)->button()));
        return true;
    case QEvent::MouseMove:
        // The button's own sliding off and back would lift and lower it.
        return m_holder.has_value();
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->key() != Qt::Key_Space)
            return false;
        if (!keyEvent->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress)
                press(key(Qt::Key_Space));
            else
                release(key(Qt::Key_Space));
        }
        return true;
    }
    case QEvent::FocusOut:
        // The Space key's release goes to the widget that has the focus now.
        release(key(Qt::Key_Space));
        return false;
    case QEvent::Hide:
        // A hidden button receives no release: whatever holds it lets go now.
        if (m_holder)
            release(*m_holder);
        return false;
    default: return false;
    }
}
