// The key repeat filter: an unmarked release that carries a time stamp waits a moment; a press of
// the same key with the same stamp makes the pair a repeat, anything else lets the release go first.
#include "widgets/key_repeat_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>

KeyRepeatFilter::KeyRepeatFilter(QObject *parent, int wait) : QObject(parent)
{
    m_wait.setSingleShot(true);
    m_wait.setInterval(wait);
    connect(&m_wait, &QTimer::timeout, this, &KeyRepeatFilter::deliverHeldRelease);
    QCoreApplication::instance()->installEventFilter(this);
}

KeyRepeatFilter::~KeyRepeatFilter()
{
    deliverHeldRelease();
}

bool KeyRepeatFilter::pairsWithHeldRelease(const QKeyEvent &event) const
{
    return m_heldRelease && event.key() == m_heldRelease->key() &&
           event.timestamp() == m_heldRelease->timestamp();
}

void KeyRepeatFilter::resend(QObject *receiver, const QKeyEvent &event, bool autoRepeat)
{
    QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.nativeScanCode(),
                   event.nativeVirtualKey(), event.nativeModifiers(), event.text(), autoRepeat,
                   ushort(event.count()));
    copy.setTimestamp(event.timestamp());
    m_resending = true;
    QCoreApplication::sendEvent(receiver, &copy);
    m_resending = false;
}

bool KeyRepeatFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (m_resending ||
        (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride))
        return false;
    const auto &key = *static_cast<QKeyEvent *>(event);
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && pairsWithHeldRelease(key)) {
        if (type == QEvent::ShortcutOverride) {
            // A repeat runs no shortcut that does not repeat: the press goes to the control,
            // marked, below.
            event->accept();
            return true;
        }
        m_wait.stop();
        const std::unique_ptr<QKeyEvent> release = std::move(m_heldRelease);
        if (QObject *receiver = m_receiver.data())
            resend(receiver, *release, true);
        resend(watched, key, true);
        return true;
    }
    // Whatever comes next must come after the held release.
    deliverHeldRelease();
    // Events with no time stamp (made by the program itself) cannot pair: they go at once.
    if (type != QEvent::KeyRelease || key.isAutoRepeat() || key.timestamp() == 0)
        return false;
    m_receiver = watched;
    m_heldRelease = std::make_unique<QKeyEvent>(
        QEvent::KeyRelease, key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
        key.nativeModifiers(), key.text(), false, ushort(key.count()));
    m_heldRelease->setTimestamp(key.timestamp());
    m_wait.start();
    return true;
}

void KeyRepeatFilter::deliverHeldRelease()
{
    m_wait.stop();
    if (!m_heldRelease)
        return;
    const std::unique_ptr<QKeyEvent> release = std::move(m_heldRelease);
    if (QObject *receiver = m_receiver.data())
        resend(receiver, *release, false);
}
