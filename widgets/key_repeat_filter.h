// A held key as one press and one release, whatever the machine's load. The window system repeats
// a held key as release and press pairs that share a time stamp, marked as repeats; when the
// machine is slow to bring the press, the release comes unmarked and reads as the key let go.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QKeyEvent;

class KeyRepeatFilter : public QObject {
    Q_OBJECT
public:
    // How long an unmarked release waits for a press with its time stamp, in milliseconds.
    static constexpr int releaseWait = 60;

    // Sees every key event of the application before the other filters installed so far.
    explicit KeyRepeatFilter(QObject *parent = nullptr, int wait = releaseWait);
    // A release still held back goes on its way: no control stays down for want of it.
    ~KeyRepeatFilter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The release held back, delivered now to where it was going.
    void deliverHeldRelease();
    // The press that comes with the held release: both are a repeat.
    bool pairsWithHeldRelease(const QKeyEvent &event) const;
    void resend(QObject *receiver, const QKeyEvent &event, bool autoRepeat);

    QPointer<QObject> m_receiver;
    std::unique_ptr<QKeyEvent> m_heldRelease;
    QTimer m_wait;
    bool m_resending = false;
};
