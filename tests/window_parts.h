// The windows' controls as tests, benchmarks and tools reach them: found by their object names
// inside the window, as an accessibility tool finds them, never through the window's members.
#pragma once

#include "app/tform1.h"
#include "mockup/scene.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "widgets/gauge.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/radio_group.h"
#include "widgets/resting_timer.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"

#include <QByteArray>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <memory>

namespace WindowParts {

// The objects named so inside the window, not inside the other windows it owns.
inline QList<QObject *> namedIn(const QObject *window, const QString &name)
{
    QList<QObject *> found;
    QList<const QObject *> open{window};
    while (!open.isEmpty()) {
        for (QObject *child : open.takeFirst()->children()) {
            const auto *widget = qobject_cast<const QWidget *>(child);
            if (widget && widget->isWindow())
                continue;
            if (child->objectName() == name)
                found.append(child);
            open.append(child);
        }
    }
    return found;
}

// The one part of that name and type; a test that asks for a part the window lacks stops at once.
template <typename T> T *find(const QObject *window, const QString &name)
{
    const QList<QObject *> found = namedIn(window, name);
    T *part = found.size() == 1 ? dynamic_cast<T *>(found.first()) : nullptr;
    if (!part)
        qFatal("%s holds %d parts named %s, not one of the type asked for", qPrintable(window->objectName()),
               int(found.size()), qPrintable(name));
    return part;
}

// A window's parts found once and kept while every one of them lives: a part the window
// creates again (the board's labels) sends the next asker to find them all anew.
class Found {
public:
    explicit Found(const QObject *window) : window(window) {}
    const QPointer<const QObject> window;

    bool stale() const
    {
        return !window ||
               std::ranges::any_of(m_parts, [](const QPointer<QObject> &part) { return part.isNull(); });
    }

protected:
    template <typename T> T *part(const QString &name)
    {
        T *found = find<T>(window, name);
        m_parts.append(found);
        return found;
    }
    template <typename T, std::size_t N> std::array<T *, N> numbered(const char *stem)
    {
        std::array<T *, N> parts{};
        for (std::size_t i = 0; i < N; ++i)
            parts[i] = part<T>(QLatin1String(stem) + QString::number(i));
        return parts;
    }

private:
    QList<QPointer<QObject>> m_parts;
};

} // namespace WindowParts

#define PORTAIL_PART(type, name) type *const name = part<type>(QStringLiteral(#name))

// The main window's controls, by the names the program knows them by.
struct MainParts : WindowParts::Found {
    explicit MainParts(const TForm1 *window) : Found(window) {}

    // The GRAFCET board.
    PORTAIL_PART(Panel, pa_g);
    const std::array<TagLabel *, Board::labelCount> lab = numbered<TagLabel, Board::labelCount>("lab");
    const std::array<Shape *, Board::markerCount> jeton = numbered<Shape, Board::markerCount>("jeton");
    PORTAIL_PART(Shape, Shape1);
    PORTAIL_PART(Shape, Shape2);
    PORTAIL_PART(Shape, Shape3);
    PORTAIL_PART(Shape, Shape4);
    PORTAIL_PART(Shape, Shape5);
    PORTAIL_PART(Shape, Shape6);
    PORTAIL_PART(Shape, Shape7);
    PORTAIL_PART(Shape, Shape8);
    PORTAIL_PART(Shape, Shape9);
    PORTAIL_PART(Shape, Shape10);
    PORTAIL_PART(Shape, Shape11);
    PORTAIL_PART(Shape, Shape12);
    PORTAIL_PART(Shape, Shape13);
    PORTAIL_PART(Shape, Shape14);
    PORTAIL_PART(Shape, Shape15);
    PORTAIL_PART(Shape, Shape16);
    PORTAIL_PART(Picture, Image2);
    PORTAIL_PART(Picture, Image3);
    PORTAIL_PART(Picture, Image4);
    PORTAIL_PART(TextMemo, Memocdc1);

    // The pages.
    PORTAIL_PART(QTabWidget, PageControl1);
    PORTAIL_PART(QWidget, present);
    PORTAIL_PART(QWidget, type_info);
    PORTAIL_PART(QWidget, Lecture1);
    PORTAIL_PART(QWidget, lecture2);
    PORTAIL_PART(QWidget, TabSheet1);

    // The quiz.
    PORTAIL_PART(QGroupBox, GroupBox1);
    PORTAIL_PART(Picture, Image1);
    PORTAIL_PART(TagLabel, lacr);
    PORTAIL_PART(TagLabel, lacons);
    PORTAIL_PART(TagLabel, lavisu);
    PORTAIL_PART(TagLabel, laordre);
    PORTAIL_PART(Gauge, Gauge1);
    PORTAIL_PART(Gauge, Gauge2);
    PORTAIL_PART(QToolButton, SpeedButton1);
    PORTAIL_PART(Panel, Panel1);
    PORTAIL_PART(TagLabel, mess);
    PORTAIL_PART(TextMemo, Memo1);

    // The run modes and the GRAFCET pages.
    PORTAIL_PART(QToolButton, sb2);
    PORTAIL_PART(QToolButton, sb3);
    PORTAIL_PART(QToolButton, SpeedButton2);
    PORTAIL_PART(QToolButton, SpeedButton3);
    PORTAIL_PART(QTimer, tg71);
    PORTAIL_PART(TextMemo, Memo2);
    PORTAIL_PART(TextMemo, Memo3);

    // The about page.
    PORTAIL_PART(QLabel, Label3);
    PORTAIL_PART(QLabel, Label4);
    PORTAIL_PART(QLabel, Label5);
    PORTAIL_PART(QLabel, Label6);
    PORTAIL_PART(QLabel, Label7);
    PORTAIL_PART(QLabel, Label8);
    PORTAIL_PART(Picture, Image5);
    PORTAIL_PART(QSlider, tb1);
    PORTAIL_PART(QCheckBox, cb1);

    PORTAIL_PART(QTimer, Timer1);
    PORTAIL_PART(QLabel, etat);
};

// The mock-up's pieces and controls, by the names the program knows them by.
struct MockupParts : WindowParts::Found {
    explicit MockupParts(const Tfmaquette *window) : Found(window) {}

    PORTAIL_PART(Scene, Panel1);
    PORTAIL_PART(Sprite, Image15);
    PORTAIL_PART(Sprite, Image13);
    PORTAIL_PART(Sprite, Image1);
    PORTAIL_PART(Sprite, Image8);
    PORTAIL_PART(Sprite, Image2);
    PORTAIL_PART(Sprite, Image4);
    PORTAIL_PART(Sprite, Image3);
    PORTAIL_PART(Sprite, Image5);
    PORTAIL_PART(Sprite, Imgyro);
    PORTAIL_PART(Sprite, Image7);
    PORTAIL_PART(Sprite, Image9);
    PORTAIL_PART(Sprite, Image10);
    PORTAIL_PART(Sprite, Image11);
    PORTAIL_PART(Sprite, Image12);
    PORTAIL_PART(Sprite, Image14);
    PORTAIL_PART(QToolButton, sb1);
    PORTAIL_PART(Sprite, Image6);

    PORTAIL_PART(Panel, Panel2);
    PORTAIL_PART(Panel, Panel3);
    PORTAIL_PART(TagLabel, mess);
    PORTAIL_PART(Shape, temoin);
    PORTAIL_PART(RadioGroup, rgs);
    PORTAIL_PART(QToolButton, SpeedButton1);
    PORTAIL_PART(QToolButton, SpeedButton2);
    PORTAIL_PART(QPushButton, Button1);
    PORTAIL_PART(QGroupBox, gb1);
    PORTAIL_PART(RadioGroup, rgb);
    PORTAIL_PART(RadioGroup, rge);
    PORTAIL_PART(QToolButton, SpeedButton4);
    PORTAIL_PART(QToolButton, SpeedButton3);
    PORTAIL_PART(QPushButton, Button2);
    PORTAIL_PART(TextMemo, Memo1);

    PORTAIL_PART(Panel, Panel4);
    PORTAIL_PART(QGroupBox, GroupBox1);
    PORTAIL_PART(QToolButton, SpeedButton5);
    PORTAIL_PART(QGroupBox, GroupBox2);
    PORTAIL_PART(QPushButton, Button3);
    PORTAIL_PART(QPushButton, Button4);
    PORTAIL_PART(QPushButton, Button5);
    PORTAIL_PART(QPushButton, Button6);
    PORTAIL_PART(QPushButton, Button7);
    PORTAIL_PART(QPushButton, Button8);
    PORTAIL_PART(QPushButton, Button9);
    PORTAIL_PART(QPushButton, Button10);
    PORTAIL_PART(QPushButton, Button11);
    PORTAIL_PART(QPushButton, Button12);
    PORTAIL_PART(QPushButton, Button13);
    PORTAIL_PART(QPushButton, Button14);

    PORTAIL_PART(RestingTimer, Timer1);
    PORTAIL_PART(RestingTimer, Timer2);
};

#undef PORTAIL_PART

namespace WindowParts {
// The parts of the window now open, found once for each window the program creates.
template <typename Parts, typename Window> const Parts &of(const Window *window)
{
    static std::unique_ptr<Parts> parts;
    if (!parts || parts->window != window || parts->stale())
        parts = std::make_unique<Parts>(window);
    return *parts;
}
} // namespace WindowParts

// Every page is made first: a page's controls exist from its first showing.
inline const MainParts &mainParts()
{
    if (Form1)
        Form1->makeAllPages();
    return WindowParts::of<MainParts>(Form1);
}

inline const MockupParts &mockupParts()
{
    return WindowParts::of<MockupParts>(fmaquette);
}

// The steps whose markers show on the board.
inline QSet<int> activeSteps()
{
    QSet<int> steps;
    for (int step = 0; step < 6; ++step)
        if (!mainParts().jeton[std::size_t(step)]->isHidden())
            steps.insert(step);
    return steps;
}
