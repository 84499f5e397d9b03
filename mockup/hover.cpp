// The explanations the status line gives when the pointer passes over a piece of the scene.
#include "mockup/tfmaquette.h"

#include "mockup/hover_texts.h"
#include "mockup/scene.h"
#include "mockup/sprite.h"
#include "widgets/colors.h"
#include "widgets/names.h"
#include "widgets/panel.h"
#include "widgets/tag_label.h"

#include <array>

namespace {
// The pieces that explain themselves; the other pieces leave the line and the cursor alone.
struct HoverHandler {
    Sprite *MaquetteWidgets::*sprite;
    void (Tfmaquette::*handler)(QPoint);
};

constexpr std::array<HoverHandler, 6> hoverHandlers = {{
    {&MaquetteWidgets::Image1, &Tfmaquette::Image1MouseMove},
    {&MaquetteWidgets::Image6, &Tfmaquette::Image6MouseMove},
    {&MaquetteWidgets::Image4, &Tfmaquette::Image4MouseMove},
    {&MaquetteWidgets::Image9, &Tfmaquette::Image9MouseMove},
    {&MaquetteWidgets::Imgyro, &Tfmaquette::ImgyroMouseMove},
    {&MaquetteWidgets::Image14, &Tfmaquette::Image14MouseMove},
}};
} // namespace

void Tfmaquette::connectHovers()
{
    for (const HoverHandler &hover : hoverHandlers)
        connect(this->*hover.sprite, &Sprite::moved, this,
                [this, handler = hover.handler](Sprite *, QPoint at) { (this->*handler)(at); });
    connect(Panel1, &Panel::mouseMoved, this, &Tfmaquette::Panel1MouseMove);
}

void Tfmaquette::explainUnlessWhite(const Sprite *picture, QPoint at, std::string_view text)
{
    if (picture->pixel(at) == Colors::white)
        quietStatus();
    else
        mess->setText(toQString(text));
}

void Tfmaquette::quietStatus()
{
    mess->setText(m_statusNotice);
}

void Tfmaquette::Panel1MouseMove(QPoint)
{
    quietStatus();
}

void Tfmaquette::Image1MouseMove(QPoint at)
{
    explainUnlessWhite(Image1, at, HoverTexts::incoming);
}

void Tfmaquette::Image6MouseMove(QPoint at)
{
    explainUnlessWhite(Image6, at, HoverTexts::outgoing);
}

void Tfmaquette::Image4MouseMove(QPoint at)
{
    explainUnlessWhite(Image4, at, HoverTexts::gate);
}

void Tfmaquette::Image9MouseMove(QPoint)
{
    mess->setText(toQString(HoverTexts::indicator));
}

void Tfmaquette::ImgyroMouseMove(QPoint)
{
    mess->setText(toQString(HoverTexts::warningLight));
}

void Tfmaquette::Image14MouseMove(QPoint at)
{
    // Over the white inside the explanation stays; the hand is also what lets the loop be pressed.
    if (Image14->pixel(at) == Colors::white) {
        Image14->setCursor(Qt::ArrowCursor);
        return;
    }
    Image14->setCursor(Qt::PointingHandCursor);
    mess->setText(toQString(HoverTexts::loop));
}
