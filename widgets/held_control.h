// A button held down as a pupil holds it: from a press until the release of what pressed it (a
// mouse button or a key), wherever the pointer is then; sliding off and back changes nothing.
#pragma once

#include <QObject>
#include <optional>

class QAbstractButton;

class HeldControl : public QObject {
    Q_OBJECT
public:
    // What holds the control: one mouse button, one key, or a click from code or from assistive
    // technology (the button's own pressed() and released()).
    struct Holder {
        enum class Kind { Mouse, Key, Activation } kind;
        int code;
        bool operator==(const Holder &) const = default;
    };
    static Holder mouse(Qt::MouseButton button) { return {Holder::Kind::Mouse, int(button)}; }
    static Holder key(int key) { return {Holder::Kind::Key, key}; }

    // Takes over the button's mouse (every button) and its Space key; connect to this object's
    // pressed() and released(), not the button's.
    explicit HeldControl(QAbstractButton *button);
    // The held control of a button, if it has one.
    static HeldControl *of(const QAbstractButton *button);

    bool isHeld() const { return m_holder.has_value(); }

    // The one way in for every holder, also the keyboard keys of a window: a press while held,
    // or a release by anything but what pressed it, changes nothing. True when it took effect.
    bool press(Holder holder);
    bool release(Holder holder);

signals:
    void pressed();
    void released();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractButton *button() const;

    std::optional<Holder> m_holder;
};
