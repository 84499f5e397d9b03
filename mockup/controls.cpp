// The mock-up's controls: vehicles, arrows, manual gate, push button, loop, remote, digicode,
// collision acknowledgement and variables button; the warning light and banner tick.
#include "mockup/tfmaquette.h"

#include "app/tform1.h"
#include "mockup/sprite.h"
#include "variables/tfinfo.h"
#include "widgets/held_control.h"
#include "widgets/radio_group.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"

#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr QPoint outgoingStart{-4, 244};
constexpr QPoint incomingStart{624, 44};

} // namespace

void Tfmaquette::connectControls()
{
    connect(Timer1, &QTimer::timeout, this, &Tfmaquette::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &Tfmaquette::Timer2Timer);

    connect(Button1, &QPushButton::clicked, this, &Tfmaquette::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfmaquette::Button2Click);
    connectHeld(SpeedButton1, &Tfmaquette::SpeedButton1MouseDown, &Tfmaquette::SpeedButton1MouseUp);
    connectHeld(SpeedButton2, &Tfmaquette::SpeedButton2MouseDown, &Tfmaquette::SpeedButton1MouseUp);
    connectHeld(SpeedButton4, &Tfmaquette::SpeedButton4MouseDown, &Tfmaquette::SpeedButton4MouseUp);
    connectHeld(SpeedButton3, &Tfmaquette::SpeedButton3MouseDown, &Tfmaquette::SpeedButton4MouseUp);
    connect(rgs, &RadioGroup::itemClicked, this, &Tfmaquette::rgsClick);
    connect(rge, &RadioGroup::itemClicked, this, &Tfmaquette::rgeClick);
    connect(rgb, &RadioGroup::choiceChanged, this, &Tfmaquette::rgbClick);

    connect(Image12, &Sprite::pressed, this,
            [this](Sprite *, QPoint, Qt::MouseButton button) { Image12MouseDown(button); });
    connect(Image12, &Sprite::released, this, &Tfmaquette::Image12MouseUp);
    connect(Image14, &Sprite::pressed, this, &Tfmaquette::Image14MouseDown);
    connect(Image14, &Sprite::released, this, &Tfmaquette::Image14MouseUp);
    connectHeld(SpeedButton5, &Tfmaquette::SpeedButton5MouseDown, &Tfmaquette::SpeedButton5MouseUp);
    connectHeld(Button14, &Tfmaquette::Button14MouseDown, &Tfmaquette::Button14MouseUp);

    // The banner blinks: while it is hidden, the bare area below it takes the click.
    connect(Image10, &Sprite::clicked, this, &Tfmaquette::Image10Click);
    connect(Image15, &Sprite::clicked, this, &Tfmaquette::Image10Click);
    connect(sb1, &QToolButton::clicked, this, &Tfmaquette::sb1Click);
}

void Tfmaquette::connectHeld(QAbstractButton *button, void (Tfmaquette::*down)(), void (Tfmaquette::*up)())
{
    auto *held = new HeldControl(button);
    connect(held, &HeldControl::pressed, this, down);
    connect(held, &HeldControl::released, this, up);
}

void Tfmaquette::Button1Click()
{
    Image6->move(outgoingStart);
    Image6->bringToFront();
    Image6->show();
    Image1->hide();
    rgs->setItemIndex(Stop);
    sortantActif = false;
    rge->setEnabled(false);
    rgs->setEnabled(true);
}

void Tfmaquette::Button2Click()
{
    // It starts behind the walls and the gate; the tick restacks it as it comes.
    Image1->move(incomingStart);
    Image1->sendToBack();
    Image1->show();
    Image6->hide();
    rge->setItemIndex(Stop);
    entrantActif = false;
    rgs->setEnabled(false);
    rge->setEnabled(true);
}

void Tfmaquette::setControlInput(VariableName input, bool on, bool colourLabel)
{
    // Only a GRAFCET board takes colours from the mock-up: on the quiz board the colours are the
    // pupil's answers.
    Form1->setInput(input, on, colourLabel && Form1->grafcetBoardShown());
}

void Tfmaquette::runChartIfWaiting()
{
    if (Form1->piloting() && !Form1->jeton[2]->isHidden())
        Form1->tg71Timer();
}

void Tfmaquette::SpeedButton1MouseDown()
{
    if (!Image6->isVisible())
        return;
    rgs->setItemIndex(Forward);
    sensSortant = 1;
    sortantActif = true;
    runChartIfWaiting();
}

void Tfmaquette::SpeedButton2MouseDown()
{
    // Backward needs no shown vehicle: a hidden one moves just the same.
    sensSortant = -1;
    sortantActif = true;
    rgs->setItemIndex(Backward);
}

void Tfmaquette::SpeedButton1MouseUp()
{
    rgs->setItemIndex(Stop);
    sensSortant = 0;
    sortantActif = false;
}

void Tfmaquette::SpeedButton4MouseDown()
{
    if (!Image1->isVisible())
        return;
    sensEntrant = -1;
    entrantActif = true;
    rge->setItemIndex(Forward);
    runChartIfWaiting();
}

void Tfmaquette::SpeedButton3MouseDown()
{
    sensEntrant = 1;
    entrantActif = true;
    rge->setItemIndex(Backward);
}

void Tfmaquette::SpeedButton4MouseUp()
{
    rge->setItemIndex(Stop);
    sensEntrant = 0;
    entrantActif = false;
}

// The vehicle groups show the motion the arrows command; the pupil cannot choose in them.
void Tfmaquette::rgsClick()
{
    rgs->setItemIndex(Stop);
}

void Tfmaquette::rgeClick()
{
    rge->setItemIndex(Stop);
}

void Tfmaquette::rgbClick()
{
    switch (rgb->itemIndex()) {
    case Open:
        moteurActif = true;
        sensMoteur = -1;
        Finfo->setVariable("Ouvrir", true);
        Finfo->setVariable("Fermer", false);
        break;
    case Close:
        moteurActif = true;
        sensMoteur = 1;
        Finfo->setVariable("Fermer", true);
        Finfo->setVariable("Ouvrir", false);
        break;
    default:
        moteurActif = false;
        Finfo->setVariable("Ouvrir", false);
        Finfo->setVariable("Fermer", false);
        break;
    }
}

void Tfmaquette::Image12MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        return;
    Image12->hide();
    setControlInput("bp", true, Form1->piloting());
}

void Tfmaquette::Image12MouseUp()
{
    // The press hid the picture; the release still comes back to it.
    Image12->show();
    setControlInput("bp", false, Form1->piloting());
}

void Tfmaquette::Image14MouseDown()
{
    // The hover handler shows the hand over the loop's outline only: the white inside is no loop.
    if (Image14->cursor() != Qt::PointingHandCursor)
        return;
    Image14->hide();
    Finfo->setVariable("boucle", true);
}

void Tfmaquette::Image14MouseUp()
{
    Image14->show();
    Finfo->setVariable("boucle", false);
}

void Tfmaquette::SpeedButton5MouseDown()
{
    setControlInput("telec", true);
}

void Tfmaquette::SpeedButton5MouseUp()
{
    setControlInput("telec", false);
}

void Tfmaquette::Button14MouseDown()
{
    setControlInput("digic", true);
}

void Tfmaquette::Button14MouseUp()
{
    setControlInput("digic", false);
}

void Tfmaquette::Image10Click()
{
    // Acknowledged whether or not a collision stands.
    collision = false;
    Image10->hide();
    Finfo->setVariable("copt", false);
    if (!Form1->tg71->isActive())
        Form1->tg71->start();
    mess->setText(QString());
}

void Tfmaquette::sb1Click()
{
    if (!sb1->isChecked()) {
        Finfo->hide();
        return;
    }
    Finfo->show();
    Finfo->raise();
}

void Tfmaquette::Timer2Timer()
{
    // The light flashes only while the gate is closed by hand, not under the chart.
    const bool closing = rgb->itemIndex() == Close;
    if (closing)
        Imgyro->setVisible(!Imgyro->isVisible());
    else
        Imgyro->show();
    Finfo->setVariable("Avertir", closing);

    if (collision)
        Image10->setVisible(!Image10->isVisible());
    else
        Image10->hide();
}
