// The mock-up's controls from the keyboard: each key stands for one control and does what the
// mouse does on it, held from the key's press to its release where the mouse holds the control.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <string_view>

class QKeyEvent;
class QWidget;
class Tfmaquette;

class MockupKeys : public QObject {
    Q_OBJECT
public:
    // What a key plays: a button held down, a button clicked, or a piece of the scene.
    enum class Play { HeldButton, Click, PushButton, GroundLoop, Acknowledge };
    struct Binding {
        int key;
        Play play;
        std::string_view control; // the button's name, for the two kinds of button
    };
    // Letters by their character, which is what a pupil reads on the key: these five stand on
    // the same keys on the usual layouts. The arrows and page keys are where they always are.
    static constexpr std::array<Binding, 11> bindings = {{
        {Qt::Key_B, Play::PushButton, {}},
        {Qt::Key_L, Play::GroundLoop, {}},
        {Qt::Key_T, Play::HeldButton, "SpeedButton5"},
        {Qt::Key_V, Play::HeldButton, "Button14"},
        {Qt::Key_E, Play::Click, "Button2"},
        {Qt::Key_S, Play::Click, "Button1"},
        {Qt::Key_Up, Play::HeldButton, "SpeedButton4"},
        {Qt::Key_Down, Play::HeldButton, "SpeedButton3"},
        {Qt::Key_PageUp, Play::HeldButton, "SpeedButton1"},
        {Qt::Key_PageDown, Play::HeldButton, "SpeedButton2"},
        {Qt::Key_Escape, Play::Acknowledge, {}},
    }};

    explicit MockupKeys(Tfmaquette *window);

    // Whether the focused control has a use of its own for the key, which it then keeps: a
    // radio group's or a slider's arrows, a text box's arrows, page keys and typing.
    static bool focusKeeps(const QWidget *focus, const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static const Binding *bindingOf(const QKeyEvent &event);
    void press(const Binding &binding);
    void release(const Binding &binding);
    // The window lost the keyboard: no release will come, every held control lets go.
    void releaseAll();
    // Whether the scene shows the piece of that name: a key presses only what the mouse could.
    bool isShown(const QString &piece) const;

    Tfmaquette *m_window;
    // The pieces of the scene a key holds (the buttons keep their own holder).
    bool m_pushButtonHeld = false;
    bool m_loopHeld = false;
};
