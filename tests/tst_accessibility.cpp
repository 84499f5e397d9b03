// What a screen reader learns of the three windows: the role, name and state of every control
// a pupil sees, the pieces of the painted scene, and the keyboard's order through each window.
#include "fixture.h"
#include "window_parts.h"

#include "app/tform1.h"
#include "mockup/scene.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/colors.h"
#include "widgets/gauge.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/radio_group.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {
// Questions the three windows through Qt's accessibility interfaces, as a screen reader does, and
// compares the roles, names, descriptions and states it gets with what the widgets show. Each test
// runs on a program started afresh by init() and ended by cleanup(), so no colour, page or checked
// button carries over. The helpers fetch an object's interface, find a control by window and
// object name once all pages are made, and list the stops of the focus chain.
QAccessibleInterface *reader(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject *object)
{
    return reader(object)->text(QAccessible::Name);
}

// Compares object names, not titles. Another name than these three gives null, which controlOf()
// does not test for, so a data row has to spell its window exactly.
QWidget *windowNamed(const QString &name)
{
    for (QWidget *w :
         {static_cast<QWidget *>(Form1), static_cast<QWidget *>(fmaquette), static_cast<QWidget *>(Finfo)})
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// Every page is made first: a page's controls exist from its first showing.
QWidget *controlOf(const QString &window, const QString &control)
{
    Form1->makeAllPages();
    return windowNamed(window)->findChild<QWidget *>(control);
}

// The tab order of a window: every control the keyboard stops at, by name (radio items by
// their group and caption), explicitly hidden controls left out.
QStringList tabOrder(QWidget *window)
{
    QStringList order;
    // The focus chain is a ring: the walk starts after the window and ends on coming back to it,
    // so the window itself is not listed.
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        // isHidden() tells of the widget itself, not of its ancestors, so the controls of a tab
        // page that is not in front still count. A widget with a focus proxy is left out because
        // the focus goes on to the proxy.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || w->isHidden())
            continue;
        // The captions repeat between groups: "Arrêt" stands in all three of the mock-up's, so an
        // item is listed as "rgs:Arrêt" or "rgb:Arrêt".
        if (auto *radio = qobject_cast<QRadioButton *>(w))
            order << radio->parentWidget()->objectName() + QLatin1Char(':') + radio->text();
        else
            order << w->objectName();
    }
    return order;
}
} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void initTestCase() { Fixture::setUpApplication(); }
    // Qt Test calls init() and cleanup() around every data row too, and cleanup() even after a
    // failure, so each row has a program of its own.
    void init() { fixture.start(); }
    void cleanup() { fixture.stop(); }

    void boardLabelsReadTheirText();
    void receptivitiesTellTheirTruth();
    void quizStatesOfTheLabels();
    // A slot whose name ends in _data is not a test itself: Qt Test calls it to fill the table
    // whose rows the slot without the suffix then runs through.
    void boardShapesAndMarkers_data();
    void boardShapesAndMarkers();
    void statusLinesAnnounceTheirText();
    void scenePiecesAreNamedAndHiddenWhenCovered();
    void windowsAreFramesNamedByTheirTitles();
    void radioItemsAreExclusiveRadioButtons();
    void toggleButtonsShowTheirPressedState_data();
    void toggleButtonsShowTheirPressedState();
    void gaugesAreProgressBars();
    void controlsWithoutCaptionAreNamed_data();
    void controlsWithoutCaptionAreNamed();
    void everyVisibleControlHasAName_data();
    void everyVisibleControlHasAName();
    void tabOrderFollowsReading();
    void tabOrderWhicheverPageIsMadeFirst_data();
    void tabOrderWhicheverPageIsMadeFirst();
};

// The board's labels are reused from page to page: the same label reads "bp" on the quiz page and
// nothing on the presentation page, and the interface fetched once has to follow it.
void TestAccessibility::boardLabelsReadTheirText()
{
    mainParts().PageControl1->setCurrentIndex(1);
    TagLabel *bp = mainParts().lab[11];
    QCOMPARE(bp->text(), QStringLiteral("bp"));
    QAccessibleInterface *label = reader(bp);
    QCOMPARE(label->role(), QAccessible::StaticText);
    QCOMPARE(label->text(QAccessible::Name), QStringLiteral("bp"));
    QVERIFY(!label->state().invisible);
    QCOMPARE(reader(mainParts().pa_g)->role(), QAccessible::Pane);
    // indexOfChild() gives -1 for a stranger, so this shows that a reader going through the
    // board's panel comes upon the label.
    QVERIFY(reader(mainParts().pa_g)->indexOfChild(label) >= 0);
    // A label the drawing leaves empty shows nothing, and a reader passes over it.
    TagLabel *spare = mainParts().lab[34];
    QVERIFY(spare->text().isEmpty());
    QVERIFY(reader(spare)->state().invisible);
    // The reading follows the text the drawing writes.
    mainParts().PageControl1->setCurrentIndex(0);
    QCOMPARE(label->text(QAccessible::Name), QString());
    QVERIFY(label->state().invisible);
}

// The truth told is that of the label's colour. No variable is written here: bp reads "fausse" as
// the page opens and "vraie" as soon as it is painted lime.
void TestAccessibility::receptivitiesTellTheirTruth()
{
    mainParts().PageControl1->setCurrentIndex(2);
    TagLabel *bp = mainParts().lab[11];
    QCOMPARE(reader(bp)->text(QAccessible::Description), QStringLiteral("fausse"));
    Form1->board()->paintLabels(11, 11, Colors::lime);
    QCOMPARE(reader(bp)->text(QAccessible::Description), QStringLiteral("vraie"));
    // Step numbers carry no truth.
    QCOMPARE(reader(mainParts().lab[1])->text(QAccessible::Name), QStringLiteral("1"));
    // By the ranges of labelHelp in quiz.cpp, 1 is a step number while 11 and 20 are
    // receptivities; a step number has a name but an empty description.
    QCOMPARE(reader(mainParts().lab[1])->text(QAccessible::Description), QString());
    mainParts().PageControl1->setCurrentIndex(3);
    QCOMPARE(reader(mainParts().lab[20])->text(QAccessible::Name), QStringLiteral("copt"));
    QCOMPARE(reader(mainParts().lab[20])->text(QAccessible::Description), QStringLiteral("fausse"));
}

// On the quiz page the description comes from the colours the quiz gives its labels: a yellow
// background for the chosen element, a teal text for a sorted one.
void TestAccessibility::quizStatesOfTheLabels()
{
    mainParts().PageControl1->setCurrentIndex(1);
    TagLabel *copt = mainParts().lab[15];
    QAccessibleInterface *label = reader(copt);
    QVERIFY(label->state().selectable);
    QVERIFY(!label->state().selected);
    QCOMPARE(label->text(QAccessible::Description), QString());
    // The colours are set directly, where Label1Click() and bonnereponse() would set them in play,
    // so no click and no message box is needed.
    copt->setColor(Colors::yellow);
    QVERIFY(label->state().selected);
    QCOMPARE(label->text(QAccessible::Description), QStringLiteral("sélectionné"));
    // A sorted element keeps the panel's colour and a teal text.
    copt->setColor(mainParts().pa_g->color());
    copt->setFontColor(Colors::teal);
    QCOMPARE(label->text(QAccessible::Description), QStringLiteral("classé"));
    // On the quiz page lime means nothing: there is no truth to tell.
    copt->setFontColor(Colors::black);
    // On GRAFCET n°1 this same colour reads "vraie". The text had to go back to black first, or
    // the teal would still read "classé".
    copt->setColor(Colors::lime);
    QCOMPARE(label->text(QAccessible::Description), QString());
}

void TestAccessibility::boardShapesAndMarkers_data()
{
    // Shapes of one class stand for different things, so the name has to come from the part each
    // plays in the chart. The literals given below are turned into the QString of the column.
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("name");
    QTest::newRow("initial step") << "Shape4"
                                  << "Étape initiale";
    QTest::newRow("initial step's frame") << "Shape3"
                                          << "Cadre de l'étape initiale";
    QTest::newRow("step") << "Shape6"
                          << "Étape";
    QTest::newRow("transition") << "Shape12"
                                << "Transition";
    QTest::newRow("links") << "Shape1"
                           << "Liaison";
    QTest::newRow("action") << "Shape9"
                            << "Action";
    QTest::newRow("join to an action") << "Shape16"
                                       << "Liaison de l'action";
    // A marker's name carries both its step's number and the fact that the step is active.
    QTest::newRow("marker of step 0") << "jeton0"
                                      << "Étape 0 active";
    QTest::newRow("marker of step 3") << "jeton3"
                                      << "Étape 3 active";
    QTest::newRow("marker of step 5") << "jeton5"
                                      << "Étape 5 active";
}

// Only role and name are asked for, not visibility, so a marker can be checked whether or not its
// step is active: findChild() finds hidden widgets as well.
void TestAccessibility::boardShapesAndMarkers()
{
    QFETCH(QString, shape);
    QFETCH(QString, name);
    mainParts().PageControl1->setCurrentIndex(1);
    auto *widget = mainParts().pa_g->findChild<Shape *>(shape);
    // A wrong name, or a widget that is no Shape, ends the row here instead of handing null to
    // reader().
    QVERIFY(widget);
    QAccessibleInterface *graphic = reader(widget);
    QCOMPARE(graphic->role(), QAccessible::Graphic);
    QCOMPARE(graphic->text(QAccessible::Name), name);
}

void TestAccessibility::statusLinesAnnounceTheirText()
{
    QAccessibleInterface *line = reader(mockupParts().mess);
    QCOMPARE(line->role(), QAccessible::StatusBar);
    // The handler is called directly with a point in the picture's own coordinates; the real mouse
    // plays no part.
    fmaquette->Image9MouseMove(QPoint(2, 2));
    QCOMPARE(line->text(QAccessible::Name),
             QStringLiteral("Témoin lumineux du capteur optique (invisible pour l'utilisateur)"));
    // Over the bare scene the message is cleared, and the name read has to empty with it instead
    // of keeping the last help text.
    fmaquette->Panel1MouseMove(QPoint(600, 20));
    QCOMPARE(line->text(QAccessible::Name), QString());

    QAccessibleInterface *quizLine = reader(mainParts().mess);
    QCOMPARE(quizLine->role(), QAccessible::StatusBar);
    // Whatever text the quiz line holds at this moment will do: what counts is that the reader is
    // told the same one.
    QCOMPARE(quizLine->text(QAccessible::Name), mainParts().mess->text());
}

// The scene answers for its pieces as children of Panel1. The test walks this tree first, then
// checks that a piece covered by another or not yet brought in counts as invisible until the
// installation's state uncovers it.
void TestAccessibility::scenePiecesAreNamedAndHiddenWhenCovered()
{
    QAccessibleInterface *scene = reader(mockupParts().Panel1);
    QCOMPARE(scene->role(), QAccessible::Graphic);
    QCOMPARE(scene->text(QAccessible::Name), QStringLiteral("Maquette du portail"));
    // Every piece with a picture, and the button over the scene; the bare click area is none.
    QCOMPARE(scene->childCount(), 16);
    QStringList names;
    for (int i = 0; i < scene->childCount(); ++i) {
        QAccessibleInterface *piece = scene->child(i);
        // child(), parent() and indexOfChild() have to agree for each piece, or a reader that has
        // gone down into the scene could not find its way back up or on to the next piece.
        QCOMPARE(piece->parent()->object(), mockupParts().Panel1);
        QCOMPARE(scene->indexOfChild(piece), i);
        names << piece->text(QAccessible::Name);
    }
    QVERIFY(names.contains(QStringLiteral("Grille du portail (Partie \"AGIR\" du système)")));
    QVERIFY(names.contains(QStringLiteral("Bouton poussoir (demande d'ouverture)")));
    QVERIFY(names.contains(QStringLiteral("Etat des variables")));
    QVERIFY(!names.contains(QString()));

    QAccessibleInterface *gate = reader(mockupParts().Image4);
    QCOMPARE(gate->role(), QAccessible::Graphic);
    QVERIFY(!gate->state().invisible);
    // childAt() takes screen coordinates, hence the mapping. The point (270, 150) of the panel
    // lies on the gate as the program starts; if the gate's starting place moves, this point has
    // to move too.
    const QPoint gateOnScreen = mockupParts().Panel1->mapToGlobal(QPoint(270, 150));
    QCOMPARE(scene->childAt(gateOnScreen.x(), gateOnScreen.y())->object(), mockupParts().Image4);

    // The lit indicator lies under the unlit one: hidden from view until the unlit one hides.
    QAccessibleInterface *lit = reader(mockupParts().Image7);
    QVERIFY(lit->state().invisible);
    // The description stays available while the piece is covered: only the state changes.
    QCOMPARE(lit->text(QAccessible::Description), QStringLiteral("Témoin du capteur optique copt"));
    // editInstallation() changes a copy of the state and has the mock-up place every piece anew
    // from it. The interface fetched before has to see the result.
    editInstallation(fmaquette, [&](InstallationState &s) { s.beamLit = true; });
    QVERIFY(!lit->state().invisible);
    // A vehicle not yet brought in is hidden.
    QVERIFY(reader(mockupParts().Image1)->state().invisible);
    editInstallation(fmaquette, [&](InstallationState &s) { s.vehicle(Vehicle::Incoming).shown = true; });
    QVERIFY(!reader(mockupParts().Image1)->state().invisible);
}

void TestAccessibility::windowsAreFramesNamedByTheirTitles()
{
    for (QWidget *window :
         {static_cast<QWidget *>(Form1), static_cast<QWidget *>(fmaquette), static_cast<QWidget *>(Finfo)}) {
        QAccessibleInterface *frame = reader(window);
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), window->windowTitle());
    }
    // The timer's routine is called by hand rather than waited for. Only the beginning of the name
    // is compared afterwards, which leaves the rest of the title free.
    Form1->Timer1Timer();
    QVERIFY(reader(Form1)->text(QAccessible::Name).startsWith(QStringLiteral("Portail coulissant - Etude")));
}

// Covers the mock-up's three groups. The expected name of each item is its own caption, and that
// of the group its title.
void TestAccessibility::radioItemsAreExclusiveRadioButtons()
{
    for (RadioGroup *group : {mockupParts().rgs, mockupParts().rgb, mockupParts().rge}) {
        for (int i = 0; i < group->count(); ++i) {
            QAccessibleInterface *item = reader(group->item(i));
            QCOMPARE(item->role(), QAccessible::RadioButton);
            QCOMPARE(item->text(QAccessible::Name), group->itemText(i));
            // Each group starts on its middle item, "Arrêt", which has index 1.
            QCOMPARE(item->state().checked, i == 1);
            QCOMPARE(item->parent()->object(), group);
        }
        QCOMPARE(reader(group)->text(QAccessible::Name), group->title());
    }
    // Choosing item 0 has to clear item 1 as well, so both are read: a pair of independent check
    // marks would fail the second test.
    mockupParts().rgb->setItemIndex(0);
    QVERIFY(reader(mockupParts().rgb->item(0))->state().checked);
    QVERIFY(!reader(mockupParts().rgb->item(1))->state().checked);
}

void TestAccessibility::toggleButtonsShowTheirPressedState_data()
{
    // The window is needed beside the button's name, since names repeat: SpeedButton1 is the "?"
    // of Form1 and also a vehicle button of fmaquette.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::newRow("start the system") << "Form1"
                                      << "sb2"
                                      << "Mettre en marche le système";
    QTest::newRow("pilot the mock-up") << "Form1"
                                       << "sb3"
                                       << "Piloter la maquette";
    QTest::newRow("identification help") << "Form1"
                                         << "SpeedButton1"
                                         << "?";
    QTest::newRow("variables window") << "fmaquette"
                                      << "sb1"
                                      << "Etat des variables";
}

void TestAccessibility::toggleButtonsShowTheirPressedState()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, name);
    auto *toggle = qobject_cast<QAbstractButton *>(controlOf(window, button));
    QVERIFY(toggle);
    // The starting state differs between buttons: "?" is made already down, because m_help begins
    // as true in Quiz. Putting every button up first gives all rows the same start.
    toggle->setChecked(false);
    QAccessibleInterface *reading = reader(toggle);
    QCOMPARE(reading->role(), QAccessible::Button);
    QCOMPARE(reading->text(QAccessible::Name), name);
    QVERIFY(reading->state().checkable);
    QVERIFY(!reading->state().checked);
    QVERIFY(!reading->state().pressed);
    toggle->setChecked(true);
    QVERIFY(reading->state().checked);
    // No mouse button is held here: a toggle that stays down is reported as pressed as well as
    // checked.
    QVERIFY(reading->state().pressed);
    // Offering the toggle action lets a reader's user work the button without the mouse.
    QVERIFY(reading->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
}

void TestAccessibility::gaugesAreProgressBars()
{
    QAccessibleInterface *right = reader(mainParts().Gauge1);
    QCOMPARE(right->role(), QAccessible::ProgressBar);
    QCOMPARE(right->text(QAccessible::Name), QStringLiteral("Bonnes réponses"));
    QCOMPARE(reader(mainParts().Gauge2)->text(QAccessible::Name), QStringLiteral("Mauvaises réponses"));
    QAccessibleValueInterface *value = right->valueInterface();
    // Not every accessible object has a value interface; null here would mean that the gauge gives
    // only its name and role.
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 0);
    // The range 0 to 10 is the one Quiz::createControls() sets on both gauges.
    QCOMPARE(value->maximumValue().toInt(), 10);
    QCOMPARE(value->currentValue().toInt(), 0);
    mainParts().Gauge1->setProgress(4);
    QCOMPARE(value->currentValue().toInt(), 4);
    // The text is the count of answers, not a percentage: 4 out of 10 reads "4", not "40".
    QCOMPARE(right->text(QAccessible::Value), QStringLiteral("4"));
}

void TestAccessibility::controlsWithoutCaptionAreNamed_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // The role travels as an int, which a test column takes without the enum being declared as a
    // metatype; the test casts the role it reads in the same way.
    QTest::addColumn<int>("role");
    QTest::newRow("diagram") << "Form1"
                             << "Image1"
                             << "Schéma de la chaîne d'informations" << int(QAccessible::Graphic);
    QTest::newRow("chart n°1") << "Form1"
                               << "Image3"
                               << "Cadre du GRAFCET n°1" << int(QAccessible::Graphic);
    QTest::newRow("speed") << "Form1"
                           << "tb1"
                           << "Vitesse de la maquette" << int(QAccessible::Slider);
    // The name says what the memo is for; the text inside it is content and does not serve as its
    // name.
    QTest::newRow("requirements n°1")
        << "Form1"
        << "Memocdc1"
        << "Cahier des charges du GRAFCET n°1" << int(QAccessible::EditableText);
    QTest::newRow("outgoing forward") << "fmaquette"
                                      << "SpeedButton1"
                                      << "Véhicule sortant, marche avant" << int(QAccessible::Button);
    // SpeedButton3 is the incoming vehicle's reverse; SpeedButton4 drives it on, as incomingCycle
    // in pupil_cycle.h does.
    QTest::newRow("incoming backward") << "fmaquette"
                                       << "SpeedButton3"
                                       << "Véhicule entrant, marche arrière" << int(QAccessible::Button);
    QTest::newRow("remote control") << "fmaquette"
                                    << "SpeedButton5"
                                    << "Télécommande" << int(QAccessible::Button);
    QTest::newRow("heartbeat") << "fmaquette"
                               << "temoin"
                               << "Témoin de fonctionnement de la maquette" << int(QAccessible::Graphic);
    QTest::newRow("variables grid") << "Finfo"
                                    << "sg1"
                                    << "Variables système" << int(QAccessible::Table);
}

void TestAccessibility::controlsWithoutCaptionAreNamed()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QWidget *widget = controlOf(window, control);
    // controlOf() gives null for a name its window does not hold, so a misspelled row stops here.
    QVERIFY(widget);
    QCOMPARE(nameOf(widget), name);
    QCOMPARE(int(reader(widget)->role()), role);
}

// The numbers are tab indexes; the other tests rely on the same order when they call
// setCurrentIndex().
void TestAccessibility::everyVisibleControlHasAName_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("presentation") << 0;
    QTest::newRow("quiz") << 1;
    QTest::newRow("GRAFCET n°1") << 2;
    QTest::newRow("GRAFCET n°2") << 3;
    QTest::newRow("about") << 4;
}

// Sweeps all widgets of the windows instead of a fixed list, so a control added later without a
// name fails on the page that shows it.
void TestAccessibility::everyVisibleControlHasAName()
{
    QFETCH(int, page);
    mainParts().PageControl1->setCurrentIndex(page);
    // The loop passes over whatever is not on screen, so the mock-up and its Panel4 have to be
    // shown first or their controls would go unchecked without a word.
    fmaquette->show();
    mockupParts().Panel4->show();
    for (QWidget *window :
         {static_cast<QWidget *>(Form1), static_cast<QWidget *>(fmaquette), static_cast<QWidget *>(Finfo)}) {
        for (QWidget *w : window->findChildren<QWidget *>()) {
            // Unlike isHidden() in tabOrder(), isVisible() also needs every ancestor shown, which
            // limits a row to its own page.
            if (!w->isVisible())
                continue;
            // Containers such as panels and group boxes are not asked for a name. A new kind of
            // control has to be added to this list to be covered.
            const bool control = qobject_cast<TagLabel *>(w) || qobject_cast<Shape *>(w) ||
                                 qobject_cast<Picture *>(w) || qobject_cast<Gauge *>(w) ||
                                 qobject_cast<QAbstractButton *>(w) || qobject_cast<QSlider *>(w) ||
                                 qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTableWidget *>(w);
            // A label without text shows nothing and is rightly nameless, as
            // boardLabelsReadTheirText() has it.
            if (!control || (qobject_cast<TagLabel *>(w) && static_cast<TagLabel *>(w)->text().isEmpty()))
                continue;
            QAccessibleInterface *reading = reader(w);
            const QString where = window->objectName() + QLatin1Char('/') + w->objectName();
            // All controls fail on the same line, so the message tells which one it was, for
            // example "Form1/lacr".
            QVERIFY2(!reading->text(QAccessible::Name).isEmpty(), qPrintable(where));
            // Client is the general role Qt gives a plain widget; a control that still has it
            // would not tell what it is.
            QVERIFY2(reading->role() != QAccessible::Client, qPrintable(where));
        }
    }
}

void TestAccessibility::tabOrderWhicheverPageIsMadeFirst_data()
{
    // The pages visited, in order, each made on its first showing.
    QTest::addColumn<QList<int>>("pages");
    // Every row goes through pages 1, 2 and 3, so that their controls all exist by the time the
    // order is read.
    QTest::newRow("quiz first") << QList<int>{1, 2, 3};
    QTest::newRow("GRAFCET n°2 first") << QList<int>{3, 1, 2};
    QTest::newRow("GRAFCET n°1 first, then the about page") << QList<int>{2, 4, 3, 1};
}

// Plays the same visits in two runs of the program: in the first the visits themselves make the
// pages, in the second all pages are made beforehand. The tab order has to come out the same.
void TestAccessibility::tabOrderWhicheverPageIsMadeFirst()
{
    QFETCH(QList<int>, pages);
    const auto visit = [&] {
        for (int page : pages)
            Form1->pageControl()->setCurrentIndex(page);
        // Both readings end on GRAFCET n°1, because the order also depends on the page in front:
        // the board's elements join it on the quiz page.
        Form1->pageControl()->setCurrentIndex(2);
        return tabOrder(Form1);
    };
    const QStringList madeOnTheWay = visit();
    // A page is made once and stays, so only a new run can make the pages in another order. The
    // names already read are plain strings and outlive the windows; cleanup() ends the second run.
    fixture.stop();
    fixture.start();
    // The visits are repeated after this, so the two runs differ in nothing but when the pages
    // were made.
    Form1->makeAllPages();
    QCOMPARE(madeOnTheWay, visit());
}

void TestAccessibility::tabOrderFollowsReading()
{
    // GRAFCET n°1 shows the board's memo; the order lists every page's controls, page by page
    // (the quiz's categories after the pages' buttons, where the board's elements join them on
    // the quiz page), then that memo at the foot of the board.
    mainParts().PageControl1->setCurrentIndex(2);
    // "qt_tabwidget_tabbar" is the name Qt itself gives the tab bar of a QTabWidget. The names
    // from the other pages appear because tabOrder() does not ask whether a control's page is in
    // front.
    QCOMPARE(tabOrder(Form1), QStringList({"qt_tabwidget_tabbar", "SpeedButton1", "Memo1", "Memo2", "sb2",
                                           "sb3", "Memo3", "SpeedButton2", "SpeedButton3", "lacr", "lacons",
                                           "lavisu", "laordre", "tb1", "cb1", "Memocdc1"}));
    QStringList mockup = {"sb1"};
    for (const char *group : {"rgs", "rgb", "rge"}) {
        // rgb has its own captions, to open and close; the groups on either side of it share the
        // vehicle captions.
        const QStringList items = QString::fromLatin1(group) == QLatin1String("rgb")
                                      ? QStringList{"OUVRIR", "Arrêt", "FERMER"}
                                      : QStringList{"Marche avant", "Arrêt", "Marche arrière"};
        QStringList entries;
        // The same form, group name, colon and caption, that tabOrder() gives a radio item.
        for (const QString &item : items)
            entries << QString::fromLatin1(group) + QLatin1Char(':') + item;
        // The buttons of a vehicle follow its radio group directly, while rgb has none after it.
        // In rge SpeedButton4 comes before SpeedButton3, so the order is not that of the numbers.
        if (QLatin1String(group) == QLatin1String("rgs"))
            mockup << entries << "SpeedButton1"
                   << "SpeedButton2"
                   << "Button1";
        else if (QLatin1String(group) == QLatin1String("rgb"))
            mockup << entries;
        else
            mockup << entries << "SpeedButton4"
                   << "SpeedButton3"
                   << "Button2";
    }
    mockup << "Memo1"
           << "SpeedButton5";
    // Adds the twelve names from Button3 to Button14; Button1 and Button2 already stand beside the
    // vehicles.
    for (int key = 3; key <= 14; ++key)
        mockup << QStringLiteral("Button%1").arg(key);
    QCOMPARE(tabOrder(fmaquette), mockup);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
