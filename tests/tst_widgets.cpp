// The small widget layer: behaviours the windows rely on that Qt does not give as such.
#include "widgets/colors.h"
#include "widgets/frame_pacer.h"
#include "widgets/gauge.h"
#include "widgets/held_control.h"
#include "widgets/key_repeat_filter.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/picture_file.h"
#include "widgets/placement.h"
#include "widgets/radio_group.h"
#include "widgets/resting_timer.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"
#include "widgets/toggle_group.h"
#include "widgets/tool_window.h"

#include "app/fault_windows.h"
#include "app/program.h"
#include "app/tform1.h"
#include "chrono/tfchrono.h"
#include "fixture.h"
#include "journal/tfjournal.h"
#include "mockup/tfmaquette.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// Writes down the key presses and releases that reach an object.
class EventLog : public QObject {
public:
    EventLog(QObject *target, QStringList *seen) : m_seen(seen) { target->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const bool repeat = static_cast<QKeyEvent *>(event)->isAutoRepeat();
        *m_seen << QString::fromLatin1(event->type() == QEvent::KeyPress ? "press" : "release") +
                       QString::fromLatin1(repeat ? " repeat" : "");
        return false;
    }

private:
    QStringList *m_seen;
};

// Counts the events of one type that reach an object.
class EventCounter : public QObject {
public:
    EventCounter(QObject *target, QEvent::Type type) : m_type(type) { target->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == m_type;
        return false;
    }

private:
    QEvent::Type m_type;
};

// What a pupil does to a held control, one gesture at a time.
enum class Gesture {
    PressLeft,
    ReleaseLeft,
    PressRight,
    ReleaseRight,
    DoubleClickLeft, // the second press of a double-click
    MoveOff,
    MoveBack,
    ReleaseLeftOff,
    SpaceDown,
    SpaceRepeat,
    SpaceUp,
    FocusAway,
    KeyBDown, // a key of the window, through the entry point
    KeyBUp,
    Hide,
};
} // namespace

class TestWidgets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }

    void gaugeHoldsItsRange_data();
    void gaugeHoldsItsRange();
    void toggleGroupAllowsAllUp();
    void radioGroupSetFromCodeIsSilent();
    void radioGroupItemsAreExclusive();
    void labelSizesToEveryLine();
    void labelReportsPressReleaseAndClick();
    void labelClicksOnlyWithTheLeftButton_data();
    void labelClicksOnlyWithTheLeftButton();
    void labelDoubleClickIsOneClick();
    void focusFrameStandsOutOnEveryBackground_data();
    void focusFrameStandsOutOnEveryBackground();
    void keyRepeatSplitByALoadedMachine();
    void heldControl_data();
    void heldControl();
    void restingTimerKeepsItsInterval();
    void repaintsJoinTheNextFrame();
    void panelBevelAsLines_data();
    void panelBevelAsLines();
    void pictureReadsItsOwnPixels();
    void pngReadWithoutImagePlugins();
    void deferredPictureIsMadeOnceWhenNeeded_data();
    void deferredPictureIsMadeOnceWhenNeeded();
    void sharpDrawingIsSeeThroughWhereItsOwnPixelsAreWhite();
    void withoutColourClearsOnlyTheKey_data();
    void withoutColourClearsOnlyTheKey();
    void gaugeRepaintsOnlyOnChange_data();
    void gaugeRepaintsOnlyOnChange();
    void memoShowsItsColourFromTheStart();
    void memoKeepsItsTextWhenALoadFails();
    void helpingWindowPlace_data();
    void helpingWindowPlace();
    void helpingWindowsTakeTheirTurn_data();
    void helpingWindowsTakeTheirTurn();
    void windows1252AsTheSystemConverterReadsIt();
};

void TestWidgets::gaugeHoldsItsRange_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("held");
    QTest::newRow("below") << -1 << 0;
    QTest::newRow("inside") << 7 << 7;
    QTest::newRow("at the top") << 10 << 10;
    QTest::newRow("above") << 11 << 10;
}

void TestWidgets::gaugeHoldsItsRange()
{
    QFETCH(int, value);
    QFETCH(int, held);
    Gauge gauge;
    gauge.setRange(0, 10);
    gauge.setProgress(value);
    QCOMPARE(gauge.progress(), held);
}

void TestWidgets::toggleGroupAllowsAllUp()
{
    QWidget parent;
    auto *first = new QToolButton(&parent);
    auto *second = new QToolButton(&parent);
    ToggleGroup group;
    group.addButton(first);
    group.addButton(second);
    QList<bool> handlerSawFirstDown;
    connect(second, &QToolButton::clicked, [&] { handlerSawFirstDown.append(first->isChecked()); });
    parent.show();

    QTest::mouseClick(first, Qt::LeftButton);
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(second->isChecked());
    QVERIFY(!first->isChecked());
    QCOMPARE(handlerSawFirstDown, QList<bool>{false}); // the group settled before the handler
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(!first->isChecked() && !second->isChecked());
    // A state set from code runs no click handler.
    second->setChecked(true);
    QCOMPARE(handlerSawFirstDown.size(), 2);
}

void TestWidgets::radioGroupSetFromCodeIsSilent()
{
    RadioGroup group(QStringLiteral("Portail "),
                     {QStringLiteral("OUVRIR"), QStringLiteral("Arrêt"), QStringLiteral("FERMER")});
    QSignalSpy clicks(&group, &RadioGroup::itemClicked);
    QSignalSpy changes(&group, &RadioGroup::choiceChanged);
    QVERIFY(group.setItemIndex(1));
    QVERIFY(!group.setItemIndex(1));
    QCOMPARE(group.itemIndex(), 1);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(changes.count(), 0);
    group.show();
    const QPoint onItem(5, group.item(2)->height() / 2);
    QTest::mouseClick(group.item(2), Qt::LeftButton, {}, onItem);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toInt(), 2);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().first().toInt(), 2);
    QCOMPARE(group.itemIndex(), 2);
    QVERIFY(!group.item(1)->isChecked());
    // Clicking the chosen item again is a click, not a change, and keeps it chosen.
    QTest::mouseClick(group.item(2), Qt::LeftButton, {}, onItem);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(changes.count(), 1);
    QVERIFY(group.item(2)->isChecked());
}

void TestWidgets::radioGroupItemsAreExclusive()
{
    RadioGroup group(QStringLiteral("Portail "),
                     {QStringLiteral("OUVRIR"), QStringLiteral("Arrêt"), QStringLiteral("FERMER")});
    group.setItemIndex(1);
    group.show();
    for (int i = 0; i < group.count(); ++i)
        QVERIFY(group.item(i)->autoExclusive());
    // A click on the chosen item keeps it chosen and still reports the pupil's pick.
    QSignalSpy clicks(&group, &RadioGroup::itemClicked);
    QTest::mouseClick(group.item(1), Qt::LeftButton, {}, QPoint(5, group.item(1)->height() / 2));
    QCOMPARE(clicks.count(), 1);
    QVERIFY(group.item(1)->isChecked());
    QVERIFY(group.setItemIndex(0));
    QCOMPARE(
        QList<bool>({group.item(0)->isChecked(), group.item(1)->isChecked(), group.item(2)->isChecked()}),
        QList<bool>({true, false, false}));
    // No choice at all stays possible from code, and the items stay exclusive after it.
    QVERIFY(group.setItemIndex(-1));
    QVERIFY(!group.item(0)->isChecked() && !group.item(1)->isChecked() && !group.item(2)->isChecked());
    QVERIFY(group.item(0)->autoExclusive());
    QVERIFY(group.setItemIndex(2));
    QVERIFY(!group.item(0)->isChecked() && group.item(2)->isChecked());
}

void TestWidgets::labelSizesToEveryLine()
{
    TagLabel label;
    label.setText(QStringLiteral("Grandeurs\nphysiques\nà acquérir"));
    const QFontMetrics metrics(label.font());
    QVERIFY(label.height() >= 3 * metrics.height());
    QVERIFY(label.width() >= metrics.horizontalAdvance(QStringLiteral("à acquérir")));
    // An emptied label keeps its width, as the board's labels do between drawings.
    const int width = label.width();
    label.setText(QString());
    QCOMPARE(label.width(), width);
}

void TestWidgets::labelReportsPressReleaseAndClick()
{
    TagLabel label;
    label.setText(QStringLiteral("bp"));
    label.setTag(11);
    QSignalSpy presses(&label, &TagLabel::pressed);
    QSignalSpy releases(&label, &TagLabel::released);
    QSignalSpy clicks(&label, &TagLabel::clicked);
    label.show();
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(presses.count(), 1);
    QCOMPARE(releases.count(), 1);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(qvariant_cast<TagLabel *>(clicks.first().first())->tag(), 11);
    // A release outside the label is no click.
    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(releases.count(), 2);
}

void TestWidgets::labelClicksOnlyWithTheLeftButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestWidgets::labelClicksOnlyWithTheLeftButton()
{
    QFETCH(Qt::MouseButton, button);
    TagLabel label;
    label.setText(QStringLiteral("bp"));
    QSignalSpy presses(&label, &TagLabel::pressed);
    QSignalSpy releases(&label, &TagLabel::released);
    QSignalSpy clicks(&label, &TagLabel::clicked);
    label.show();
    QTest::mouseClick(&label, button);
    QCOMPARE(presses.count(), 1);
    QCOMPARE(presses.first().at(1).value<Qt::MouseButton>(), button);
    QCOMPARE(releases.count(), 1);
    QCOMPARE(releases.first().at(1).value<Qt::MouseButton>(), button);
    QCOMPARE(clicks.count(), 0);
    // Another button pressed and released meanwhile does not spoil the left button's click.
    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mouseClick(&label, button);
    QTest::mouseRelease(&label, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(releases.count(), 3);
}

void TestWidgets::labelDoubleClickIsOneClick()
{
    TagLabel label;
    label.setText(QStringLiteral("bp"));
    QSignalSpy presses(&label, &TagLabel::pressed);
    QSignalSpy releases(&label, &TagLabel::released);
    QSignalSpy clicks(&label, &TagLabel::clicked);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    // As the desktop delivers a double-click: press, release, double-click, release.
    QTest::mouseClick(&label, Qt::LeftButton);
    QTest::mouseDClick(&label, Qt::LeftButton);
    QTest::mouseRelease(&label, Qt::LeftButton);
    // Each press and release is reported as the mouse made it; the click is counted once.
    QCOMPARE(presses.count(), 2);
    QCOMPARE(releases.count(), 2);
    QCOMPARE(clicks.count(), 1);
    // The next single click is a click again.
    QTest::qWait(QApplication::doubleClickInterval() + 10);
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(clicks.count(), 2);
}

void TestWidgets::focusFrameStandsOutOnEveryBackground_data()
{
    QTest::addColumn<QRgb>("background");
    QTest::addColumn<QRgb>("text");
    // Every colour a label takes on the board and in the quiz, and dark ones.
    QTest::newRow("lime, true input") << Colors::lime << Colors::black;
    QTest::newRow("lime, maroon text") << Colors::lime << Colors::maroon;
    QTest::newRow("yellow, chosen") << Colors::yellow << Colors::black;
    QTest::newRow("white board") << Colors::white << Colors::black;
    QTest::newRow("light green") << Colors::lightGreen << Colors::teal;
    QTest::newRow("light cyan") << Colors::lightCyan << Colors::maroon;
    QTest::newRow("panel grey") << qRgb(240, 240, 240) << Colors::black;
    QTest::newRow("silver") << Colors::silver << Colors::black;
    QTest::newRow("navy") << Colors::navy << Colors::white;
    QTest::newRow("teal") << Colors::teal << Colors::white;
}

void TestWidgets::focusFrameStandsOutOnEveryBackground()
{
    QFETCH(QRgb, background);
    QFETCH(QRgb, text);
    QWidget window;
    TagLabel label(&window);
    label.setText(QStringLiteral("copt"));
    label.setColor(background);
    label.setFontColor(text);
    label.setFocusPolicy(Qt::TabFocus);
    window.show();
    QApplication::setActiveWindow(&window);
    label.setFocus();
    QVERIFY(label.hasFocus());
    const QImage shown = label.grab().toImage();
    // The whole outline, at least 3:1 against the label's colour: seen wherever the label is.
    const QRect edge = label.rect();
    QList<QPoint> outline;
    for (int x = edge.left(); x <= edge.right(); ++x)
        outline << QPoint(x, edge.top()) << QPoint(x, edge.bottom());
    for (int y = edge.top(); y <= edge.bottom(); ++y)
        outline << QPoint(edge.left(), y) << QPoint(edge.right(), y);
    for (const QPoint &at : std::as_const(outline))
        QVERIFY2(Fixture::contrast(shown.pixel(at), background) >= 3.0,
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    // Its colour stays the state it shows.
    QCOMPARE(label.color(), background);
}

void TestWidgets::keyRepeatSplitByALoadedMachine()
{
    QWidget window;
    auto *target = new QLineEdit(&window);
    // A wait no slow test machine outlasts between two events; the program's is short.
    auto filter = std::make_unique<KeyRepeatFilter>(nullptr, 60'000);
    QStringList seen;
    EventLog log(target, &seen);
    window.show();
    QApplication::setActiveWindow(&window);
    target->setFocus();
    const auto send = [target](QEvent::Type type, quint64 stamp, bool repeat = false) {
        QKeyEvent event(type, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"), repeat);
        event.setTimestamp(stamp);
        QApplication::sendEvent(target, &event);
    };
    // Held: the system's repeats, marked, then one whose mark came too late, with its press after
    // the program ran other events meanwhile.
    send(QEvent::KeyPress, 1000);
    send(QEvent::KeyRelease, 1500, true);
    send(QEvent::KeyPress, 1500, true);
    send(QEvent::KeyRelease, 1540);
    QCoreApplication::processEvents();
    send(QEvent::KeyPress, 1540);
    QCOMPARE(seen,
             (QStringList{"press", "release repeat", "press repeat", "release repeat", "press repeat"}));
    // Let go: the release comes after the wait.
    seen.clear();
    send(QEvent::KeyRelease, 2000);
    QVERIFY(seen.isEmpty());
    // A filter going away lets its held release go.
    filter.reset();
    QCOMPARE(seen, QStringList{"release"});
    filter = std::make_unique<KeyRepeatFilter>();
    seen.clear();
    send(QEvent::KeyPress, 2500);
    send(QEvent::KeyRelease, 2600);
    QCOMPARE(seen, QStringList{"press"});
    QTRY_COMPARE(seen, (QStringList{"press", "release"}));
    // Pressed again at once, with another time stamp: the release comes first.
    seen.clear();
    send(QEvent::KeyPress, 3000);
    send(QEvent::KeyRelease, 3100);
    send(QEvent::KeyPress, 3120);
    QCOMPARE(seen, (QStringList{"press", "release", "press"}));
    // Events the program makes carry no time stamp: they pass at once.
    seen.clear();
    send(QEvent::KeyRelease, 0);
    QCOMPARE(seen, QStringList{"release"});
}

void TestWidgets::heldControl_data()
{
    using G = Gesture;
    QTest::addColumn<QList<Gesture>>("gestures");
    QTest::addColumn<QString>("held"); // after each gesture: H held, - not
    QTest::newRow("left, slid off and back")
        << QList{G::PressLeft, G::MoveOff, G::MoveBack, G::ReleaseLeft} << "HHH-";
    QTest::newRow("left, released off the button") << QList{G::PressLeft, G::ReleaseLeftOff} << "H-";
    QTest::newRow("left, slid off, released there")
        << QList{G::PressLeft, G::MoveOff, G::ReleaseLeftOff} << "HH-";
    QTest::newRow("right button") << QList{G::PressRight, G::MoveOff, G::ReleaseRight} << "HH-";
    QTest::newRow("the other button meanwhile changes nothing")
        << QList{G::PressLeft, G::PressRight, G::ReleaseRight, G::ReleaseLeft} << "HHH-";
    QTest::newRow("a double-click holds once")
        << QList{G::PressLeft, G::ReleaseLeft, G::DoubleClickLeft, G::ReleaseLeft} << "H-H-";
    QTest::newRow("Space held, repeating")
        << QList{G::SpaceDown, G::SpaceRepeat, G::SpaceRepeat, G::SpaceUp} << "HHH-";
    QTest::newRow("Space held, the focus leaves") << QList{G::SpaceDown, G::FocusAway, G::SpaceUp} << "H--";
    QTest::newRow("the mouse while Space holds it")
        << QList{G::SpaceDown, G::PressLeft, G::ReleaseLeft, G::SpaceUp} << "HHH-";
    QTest::newRow("a window's key, the mouse meanwhile")
        << QList{G::KeyBDown, G::PressLeft, G::ReleaseLeft, G::KeyBUp} << "HHH-";
    QTest::newRow("a window's key while the mouse holds it")
        << QList{G::PressLeft, G::KeyBDown, G::KeyBUp, G::ReleaseLeft} << "HHH-";
    QTest::newRow("hidden while held") << QList{G::PressLeft, G::Hide, G::ReleaseLeft} << "H--";
}

void TestWidgets::heldControl()
{
    QFETCH(QList<Gesture>, gestures);
    QFETCH(QString, held);
    QWidget window;
    window.resize(200, 100);
    auto *button = new QToolButton(&window);
    button->setGeometry(80, 30, 23, 40);
    auto *elsewhere = new QLineEdit(&window);
    elsewhere->setGeometry(0, 0, 60, 20);
    auto *control = new HeldControl(button);
    QCOMPARE(HeldControl::of(button), control);
    QSignalSpy presses(control, &HeldControl::pressed);
    QSignalSpy releases(control, &HeldControl::released);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    button->setFocus();

    const QPoint on(10, 20);
    const QPoint off(-50, 20); // over the window, left of the button
    int gestureCount = 0;
    for (const Gesture gesture : gestures) {
        switch (gesture) {
        case Gesture::PressLeft: QTest::mousePress(button, Qt::LeftButton, {}, on); break;
        case Gesture::ReleaseLeft: QTest::mouseRelease(button, Qt::LeftButton, {}, on); break;
        case Gesture::PressRight: QTest::mousePress(button, Qt::RightButton, {}, on); break;
        case Gesture::ReleaseRight: QTest::mouseRelease(button, Qt::RightButton, {}, on); break;
        case Gesture::DoubleClickLeft: {
            QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(on), button->mapToGlobal(QPointF(on)),
                               Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(button, &second);
            break;
        }
        case Gesture::MoveOff: QTest::mouseMove(button, off); break;
        case Gesture::MoveBack: QTest::mouseMove(button, on); break;
        case Gesture::ReleaseLeftOff: QTest::mouseRelease(button, Qt::LeftButton, {}, off); break;
        case Gesture::SpaceDown: QTest::keyPress(button, Qt::Key_Space); break;
        case Gesture::SpaceRepeat: {
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, {}, QStringLiteral(" "), true);
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, {}, QStringLiteral(" "), true);
            QApplication::sendEvent(button, &up);
            QApplication::sendEvent(button, &down);
            break;
        }
        case Gesture::SpaceUp: QTest::keyRelease(button, Qt::Key_Space); break;
        case Gesture::FocusAway: elsewhere->setFocus(); break;
        case Gesture::KeyBDown: control->press(HeldControl::key(Qt::Key_B)); break;
        case Gesture::KeyBUp: control->release(HeldControl::key(Qt::Key_B)); break;
        case Gesture::Hide: button->hide(); break;
        }
        const bool expected = held.at(gestureCount++) == u'H';
        QCOMPARE(control->isHeld(), expected);
        QCOMPARE(button->isDown(), expected);
        QCOMPARE(presses.count() - releases.count(), expected ? 1 : 0);
    }
    // Each hold ran its press once and its release once.
    const auto holds = held.count(QStringLiteral("H-"));
    QCOMPARE(presses.count(), holds);
    QCOMPARE(releases.count(), holds);
}

void TestWidgets::repaintsJoinTheNextFrame()
{
    QWidget widget;
    widget.resize(200, 100);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCoreApplication::processEvents();
    FramePacer pacer(&widget);
    qint64 clock = 0;
    pacer.setClock([&clock] { return clock; });
    pacer.setFrameInterval(1000);
    PaintRecorder recorder(&widget);

    // The first change paints as soon as its handler is done, with whatever it changed next.
    pacer.update(QRect(0, 0, 10, 10));
    pacer.update(QRect(50, 0, 10, 10));
    QTRY_VERIFY(!pacer.isPending());
    QTRY_COMPARE(recorder.paints, 1);
    QCOMPARE(recorder.painted, QRegion(0, 0, 10, 10).united(QRect(50, 0, 10, 10)));

    // Within the frame, changes wait together for its end.
    recorder.clear();
    clock = 300;
    pacer.update(QRect(0, 50, 10, 10));
    clock = 600;
    pacer.update(QRect(20, 50, 10, 10));
    QCoreApplication::processEvents();
    QVERIFY(pacer.isPending());
    QCOMPARE(recorder.paints, 0);

    // A quarter frame early is the frame: the change and those waiting paint together.
    clock = 750;
    pacer.update(QRect(40, 50, 10, 10));
    QTRY_VERIFY(!pacer.isPending());
    QTRY_COMPARE(recorder.paints, 1);
    QCOMPARE(recorder.painted,
             QRegion(0, 50, 10, 10).united(QRect(20, 50, 10, 10)).united(QRect(40, 50, 10, 10)));

    // Waiting changes come at the frame's end on their own.
    recorder.clear();
    pacer.setFrameInterval(40);
    clock = 760;
    pacer.update(QRect(60, 50, 10, 10));
    QVERIFY(pacer.isPending());
    QTRY_COMPARE(recorder.paints, 1);
    QCOMPARE(recorder.painted, QRegion(60, 50, 10, 10));

    // Without pacing every change paints once its handler is done.
    recorder.clear();
    pacer.setFrameInterval(0);
    pacer.update(QRect(80, 50, 10, 10));
    QTRY_COMPARE(recorder.paints, 1);
    QCOMPARE(recorder.painted, QRegion(80, 50, 10, 10));
}

void TestWidgets::restingTimerKeepsItsInterval()
{
    RestingTimer timer;
    QTimer &base = timer;
    timer.setInterval(10);
    timer.restFor(250);
    QVERIFY2(!timer.isResting(), "a stopped timer does not rest");
    QCOMPARE(base.interval(), 10);

    timer.start();
    timer.restFor(250);
    QVERIFY(timer.isResting());
    QVERIFY(timer.isActive());
    QCOMPARE(base.interval(), 250);
    QCOMPARE(timer.interval(), 10);
    // A new interval while resting is read at once and taken on waking.
    timer.setInterval(20);
    QCOMPARE(timer.interval(), 20);
    QCOMPARE(base.interval(), 250);
    timer.wake();
    QVERIFY(!timer.isResting());
    QCOMPARE(base.interval(), 20);

    timer.restFor(100);
    timer.start();
    QVERIFY(!timer.isResting());
    QCOMPARE(base.interval(), 20);
    timer.restFor(100);
    timer.start(30);
    QCOMPARE(base.interval(), 30);
    QCOMPARE(timer.interval(), 30);

    // The rest is kept through a stop, and a start ends it.
    timer.restFor(100);
    timer.stop();
    QVERIFY(!timer.isActive());
    timer.start();
    QCOMPARE(base.interval(), 30);

    // Resting, it fires at its resting pace.
    QSignalSpy fired(&timer, &QTimer::timeout);
    timer.setInterval(60000);
    timer.start();
    timer.restFor(1);
    QVERIFY(fired.wait(1000));
}

void TestWidgets::panelBevelAsLines_data()
{
    QTest::addColumn<Panel::Bevel>("bevel");
    QTest::addColumn<QSize>("size");
    QTest::newRow("none") << Panel::Bevel::None << QSize(20, 12);
    QTest::newRow("raised") << Panel::Bevel::Raised << QSize(20, 12);
    QTest::newRow("lowered") << Panel::Bevel::Lowered << QSize(7, 30);
    QTest::newRow("lowered twice") << Panel::Bevel::LoweredTwice << QSize(20, 12);
    QTest::newRow("lowered twice, smallest") << Panel::Bevel::LoweredTwice << QSize(4, 4);
}

void TestWidgets::panelBevelAsLines()
{
    // The bevel reads as the one-pixel lines it stands for: light then dark edges, each from
    // corner to corner, the dark ones drawn last.
    QFETCH(Panel::Bevel, bevel);
    QFETCH(QSize, size);
    Panel panel;
    panel.setColor(Colors::yellow);
    panel.setBevel(bevel);
    panel.resize(size);

    QImage expected(size, QImage::Format_RGB32);
    expected.fill(Colors::yellow);
    if (bevel != Panel::Bevel::None) {
        QPainter painter(&expected);
        const bool raised = bevel == Panel::Bevel::Raised;
        const QColor light(255, 255, 255);
        const QColor dark(128, 128, 128);
        for (int i = 0; i < (bevel == Panel::Bevel::LoweredTwice ? 2 : 1); ++i) {
            const QRect r = QRect(QPoint(0, 0), size).adjusted(i, i, -1 - i, -1 - i);
            painter.setPen(raised ? light : dark);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(raised ? dark : light);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        }
    }
    QCOMPARE(panel.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
}

// The PNG pictures are read by Qt's own reader, with no image format plugin loaded to sniff them.
void TestWidgets::pngReadWithoutImagePlugins()
{
    const auto pluginsMapped = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
    };
    QVERIFY(!pluginsMapped());
    // A 7 x 5 PNG of one colour, written here: Qt's writer would itself load the plugins.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("piece.PNG"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) &&
            file.write(QByteArray::fromBase64(
                "iVBORw0KGgoAAAANSUhEUgAAAAcAAAAFCAIAAAAG+GGPAAAAEUlEQVR42mPgOiGHiRhoJAoACss"
                "g0S36qzEAAAAASUVORK5CYII=")) > 0);
    file.close();
    QImage drawn(7, 5, QImage::Format_RGB32);
    drawn.fill(qRgb(10, 200, 30));
    QString error;
    const QImage read = readPicture(path, &error);
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32), drawn);
    QVERIFY(!pluginsMapped());
    // A broken file still tells why.
    QFile broken(dir.filePath(QStringLiteral("broken.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a picture") > 0);
    broken.close();
    QVERIFY(readPicture(broken.fileName(), &error).isNull());
    QVERIFY(!error.isEmpty());
}

void TestWidgets::pictureReadsItsOwnPixels()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(1, 2, qRgb(10, 20, 30));
    Picture picture;
    picture.setAutoSize(true);
    picture.setTransparent(true);
    picture.setImage(image);
    QCOMPARE(picture.size(), QSize(4, 3));
    QCOMPARE(picture.pixel(1, 2), qRgb(10, 20, 30));
    QCOMPARE(picture.pixel(0, 0), qRgb(255, 255, 255));
    const QImage cut = withoutColour(image, qRgb(255, 255, 255));
    QCOMPARE(qAlpha(cut.pixel(0, 0)), 0);
    QCOMPARE(cut.pixel(1, 2), qRgb(10, 20, 30));
}

// A deferred picture is made at its first paint or read, once, and then is what an eager one is.
void TestWidgets::deferredPictureIsMadeOnceWhenNeeded_data()
{
    QTest::addColumn<bool>("byPaint");
    QTest::newRow("painted first") << true;
    QTest::newRow("read first") << false;
}

void TestWidgets::deferredPictureIsMadeOnceWhenNeeded()
{
    QFETCH(bool, byPaint);
    QImage frame(5, 4, QImage::Format_Mono);
    frame.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    frame.fill(0);
    frame.setPixel(2, 1, 1);
    int made = 0;
    // Drawn over red, where the picture is see-through.
    QWidget under;
    under.resize(5, 4);
    under.setAutoFillBackground(true);
    QPalette red = under.palette();
    red.setColor(QPalette::Window, Qt::red);
    under.setPalette(red);
    Picture deferred(&under);
    deferred.setTransparent(true);
    deferred.setImageSource([&](Picture *picture) {
        ++made;
        picture->setImage(frame);
    });
    deferred.resize(5, 4);
    QCOMPARE(made, 0);

    if (byPaint)
        under.grab();
    else
        QCOMPARE(deferred.pixel(2, 1), Colors::black);
    QCOMPARE(made, 1);
    QCOMPARE(deferred.pixel(0, 0), Colors::white);
    under.grab();
    QCOMPARE(made, 1);

    // A 1-bit picture stays one bit per pixel, and draws as the same picture made at once does.
    Picture eager;
    eager.setTransparent(true);
    eager.setImage(frame);
    eager.resize(5, 4);
    QCOMPARE(deferred.image(), eager.image());
    QCOMPARE(deferred.image().depth(), 1);
    const QImage drawn = under.grab().toImage();
    QCOMPARE(drawn.pixel(2, 1), Colors::black);
    QCOMPARE(drawn.pixel(0, 0), Colors::red);
}

// The drawing follows the sharp one, white see-through where the drawing itself is white;
// size and pixels read back stay the plain picture's.
void TestWidgets::sharpDrawingIsSeeThroughWhereItsOwnPixelsAreWhite()
{
    QImage plain(2, 2, QImage::Format_RGB32);
    plain.fill(Colors::white);
    plain.setPixel(0, 0, Colors::red);
    QImage sharp(4, 4, QImage::Format_RGB32);
    sharp.setDevicePixelRatio(2);
    sharp.fill(Colors::white);
    sharp.setPixel(0, 0, Colors::red);
    sharp.setPixel(3, 3, Colors::navy); // white in the plain picture
    SeeThroughImage picture;
    picture.setTransparent(true);
    picture.setImage(plain, sharp);
    const QImage shown = picture.drawn();
    QCOMPARE(shown.size(), QSize(4, 4));
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            QCOMPARE(qAlpha(shown.pixel(x, y)) == 0, sharp.pixel(x, y) == Colors::white);
    QCOMPARE(picture.pixel(1, 1), Colors::white);
    QCOMPARE(picture.pixel(0, 0), Colors::red);

    Picture control;
    control.setAutoSize(true);
    control.setImage(plain, sharp);
    QCOMPARE(control.size(), QSize(2, 2));
    // Without a sharp drawing the plain picture is shown again.
    picture.setImage(plain);
    QCOMPARE(picture.drawn().size(), QSize(2, 2));
}

void TestWidgets::withoutColourClearsOnlyTheKey_data()
{
    QTest::addColumn<QRgb>("key");
    QTest::addColumn<QRgb>("pixel");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("white on a white key") << Colors::white << Colors::white << true;
    QTest::newRow("near white on a white key") << Colors::white << qRgb(255, 255, 254) << false;
    QTest::newRow("olive on an olive key") << Colors::olive << Colors::olive << true;
    QTest::newRow("white on an olive key") << Colors::olive << Colors::white << false;
    QTest::newRow("half-transparent olive") << Colors::olive << qRgba(128, 128, 0, 100) << true;
}

void TestWidgets::withoutColourClearsOnlyTheKey()
{
    QFETCH(QRgb, key);
    QFETCH(QRgb, pixel);
    QFETCH(bool, cleared);
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, pixel);
    image.setPixel(1, 0, Colors::red);
    const QImage out = withoutColour(image, key);
    QCOMPARE(out.size(), image.size());
    QCOMPARE(out.pixel(0, 0), cleared ? QRgb(0) : pixel);
    QCOMPARE(out.pixel(1, 0), Colors::red);
}

// Each row sets the whole look again; only a row that changes something may repaint.
void TestWidgets::gaugeRepaintsOnlyOnChange_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("progress");
    QTest::addColumn<QRgb>("bar");
    QTest::addColumn<QRgb>("back");
    QTest::addColumn<bool>("repaints");
    QTest::newRow("the same") << 10 << 4 << Colors::lime << Colors::silver << false;
    QTest::newRow("range") << 8 << 4 << Colors::lime << Colors::silver << true;
    QTest::newRow("progress") << 10 << 5 << Colors::lime << Colors::silver << true;
    QTest::newRow("bar colour") << 10 << 4 << Colors::red << Colors::silver << true;
    QTest::newRow("background colour") << 10 << 4 << Colors::lime << Colors::white << true;
}

void TestWidgets::gaugeRepaintsOnlyOnChange()
{
    QFETCH(int, maximum);
    QFETCH(int, progress);
    QFETCH(QRgb, bar);
    QFETCH(QRgb, back);
    QFETCH(bool, repaints);
    Gauge gauge;
    const auto setLook = [&gauge](int max, int value, QRgb barColor, QRgb backColor) {
        gauge.setRange(0, max);
        gauge.setProgress(value);
        gauge.setBarColor(barColor);
        gauge.setBackColor(backColor);
    };
    setLook(10, 4, Colors::lime, Colors::silver);
    gauge.resize(100, 10);
    gauge.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gauge));
    QCoreApplication::processEvents();
    EventCounter paints(&gauge, QEvent::Paint);
    setLook(maximum, progress, bar, back);
    QCoreApplication::processEvents();
    QCOMPARE(paints.count > 0, repaints);
}

// A parent whose base is not white must not show through a memo that reports white.
void TestWidgets::memoShowsItsColourFromTheStart()
{
    QWidget parent;
    QPalette yellowBase = parent.palette();
    yellowBase.setColor(QPalette::Base, QColor(Colors::yellow));
    parent.setPalette(yellowBase);
    TextMemo memo(&parent);
    QCOMPARE(memo.palette().color(QPalette::Base).rgb(), memo.color());
    memo.setColor(Colors::lightCyan);
    QCOMPARE(memo.palette().color(QPalette::Base).rgb(), Colors::lightCyan);
    // Writing the colour it already has changes nothing, not even the palette.
    EventCounter paletteChanges(&memo, QEvent::PaletteChange);
    memo.setColor(Colors::lightCyan);
    QCOMPARE(paletteChanges.count, 0);
    memo.setColor(Colors::white);
    QCOMPARE(paletteChanges.count, 1);
}

// The program's own table against the system's converter, byte by byte.
void TestWidgets::windows1252AsTheSystemConverterReadsIt()
{
    QByteArray every;
    for (int byte = 0; byte < 256; ++byte)
        every.append(char(byte));
    QStringDecoder system("windows-1252");
    QVERIFY(system.isValid());
    const QString expected = system.decode(every);
    QVERIFY(!system.hasError());
    const QString decoded = decodeWindows1252(every);
    QCOMPARE(decoded.size(), 256);
    for (int byte = 0; byte < 256; ++byte)
        QVERIFY2(decoded[byte] == expected[byte], qPrintable(QString::number(byte, 16)));
}

void TestWidgets::memoKeepsItsTextWhenALoadFails()
{
    TextMemo memo;
    memo.setPlainText(QStringLiteral("kept"));
    QCOMPARE(memo.loadFromFile(QStringLiteral("/nonexistent/file.txt")), TextFileResult::Status::CannotOpen);
    QCOMPARE(memo.toPlainText(), QStringLiteral("kept"));
}

void TestWidgets::helpingWindowPlace_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QList<QRect>>("windows");
    QTest::addColumn<QList<QRect>>("controls");
    QTest::addColumn<QList<QRect>>("above");
    QTest::addColumn<QRect>("place");

    const QRect screen(0, 0, 1280, 1024);
    const QRect main(0, 0, 800, 560);
    const QRect mockup(300, 71, 500, 450);
    const QRect variables(0, 560, 300, 200);
    // Free: right of the main window 480 x 1024, right of the variables window 980 x 464,
    // below everything 1280 x 264.
    QTest::newRow("the largest free area, at its top-left, cut to it")
        << screen << QSize(600, 400) << QSize(300, 200) << QList<QRect>{main, mockup, variables}
        << QList<QRect>{} << QList<QRect>{} << QRect(800, 0, 480, 400);
    QTest::newRow("a second one beside the first, not over it")
        << screen << QSize(600, 400) << QSize(300, 200)
        << QList<QRect>{main, mockup, variables, QRect(800, 0, 480, 400)} << QList<QRect>{} << QList<QRect>{}
        << QRect(300, 560, 600, 400);
    QTest::newRow("an area too small for the minimum is passed over")
        << screen << QSize(600, 400) << QSize(500, 200) << QList<QRect>{main, mockup, variables}
        << QList<QRect>{} << QList<QRect>{} << QRect(300, 560, 600, 400);
    QTest::newRow("a panel above the usable part")
        << QRect(0, 32, 1280, 992) << QSize(600, 400) << QSize(300, 200)
        << QList<QRect>{QRect(0, 32, 800, 560)} << QList<QRect>{} << QList<QRect>{}
        << QRect(0, 592, 600, 400);

    // No room beside the windows: the fewest controls, then the least of the windows.
    const QRect small(0, 0, 1024, 768);
    const QRect whole(0, 0, 1024, 740);
    const QList<QRect> buttons{QRect(10, 10, 80, 20), QRect(500, 10, 80, 20), QRect(10, 700, 80, 20)};
    QTest::newRow("no room: where it covers no control")
        << small << QSize(400, 300) << QSize(300, 200) << QList<QRect>{whole} << buttons << QList<QRect>{}
        << QRect(624, 468, 400, 300);
    // At its own size each place hides one control at least; at its minimum one hides none.
    QTest::newRow("no room: at its minimum where that hides fewer controls")
        << small << QSize(400, 300) << QSize(300, 200) << QList<QRect>{whole}
        << (buttons + QList<QRect>{QRect(700, 100, 20, 20), QRect(700, 500, 20, 20), QRect(900, 600, 20, 20),
                                   QRect(100, 500, 20, 20), QRect(200, 200, 20, 20)})
        << QList<QRect>{} << QRect(724, 0, 300, 200);
    QTest::newRow("no room, no control hidden: the least of the windows")
        << small << QSize(400, 300) << QSize(300, 200) << QList<QRect>{QRect(0, 0, 1024, 600)}
        << QList<QRect>{} << QList<QRect>{} << QRect(0, 468, 400, 300);
    // The mock-up stays on top: a place under it would hide the helping window itself.
    QTest::newRow("no room: not under a window kept above it")
        << small << QSize(400, 300) << QSize(300, 200) << QList<QRect>{whole, QRect(300, 100, 724, 500)}
        << QList<QRect>{} << QList<QRect>{QRect(300, 100, 724, 500)} << QRect(0, 468, 400, 300);
    QTest::newRow("larger than the screen: the whole screen, never beyond")
        << small << QSize(1500, 900) << QSize(300, 200) << QList<QRect>{} << QList<QRect>{} << QList<QRect>{}
        << small;
}

void TestWidgets::helpingWindowPlace()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    QFETCH(QList<QRect>, windows);
    QFETCH(QList<QRect>, controls);
    QFETCH(QList<QRect>, above);
    QFETCH(QRect, place);
    const QRect placed = toolWindowPlace({screen, size, minimum, windows, controls, above});
    QCOMPARE(placed, place);
    QVERIFY(screen.contains(placed));
}

void TestWidgets::helpingWindowsTakeTheirTurn_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window : {"Fchrono", "Fjournal", "Fpannes", "Fdiagnostic"})
        QTest::newRow(window) << window;
}

void TestWidgets::helpingWindowsTakeTheirTurn()
{
    QFETCH(QString, window);
    Fixture fixture;
    fixture.start();
    const auto stop = qScopeGuard([&fixture] { fixture.stop(); });
    fmaquette->show();
    QWidget *const helper = window == QLatin1String("Fchrono")    ? static_cast<QWidget *>(Fchrono)
                            : window == QLatin1String("Fjournal") ? static_cast<QWidget *>(Fjournal)
                            : window == QLatin1String("Fpannes")
                                ? static_cast<QWidget *>(Fpannes)
                                : static_cast<QWidget *>(Fpannes->diagnostic);
    // Not kept above the others, and not a dialog, which the window manager keeps above its owner.
    QVERIFY(!helper->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(helper->windowType(), Qt::Window);

    // Placed by the rule (tested above on its own), on the screen, each time it is shown.
    auto *placer = helper->findChild<ToolPlacer *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(placer);
    helper->show();
    QVERIFY(QTest::qWaitForWindowExposed(helper));
    const QRect screen = helper->screen()->availableGeometry();
    QVERIFY(screen.contains(helper->frameGeometry()));
    helper->hide();
    fmaquette->hide();
    helper->show();
    QVERIFY(QTest::qWaitForWindowExposed(helper));
    QVERIFY(screen.contains(helper->frameGeometry()));
    QVERIFY(!placer->pupilPlaced());

    // Once the pupil puts it elsewhere, the place is theirs.
    const QPoint pupils = helper->pos() + QPoint(37, 23);
    helper->move(pupils);
    QVERIFY(placer->pupilPlaced());
    helper->hide();
    fmaquette->show();
    helper->show();
    QVERIFY(QTest::qWaitForWindowExposed(helper));
    QCOMPARE(helper->pos(), pupils);
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
