// The GRAFCET board on the panel pa_g: labels, step markers, outline shapes, chart frames,
// and the routines that draw and erase the chart of the current page.
#include "app/tform1.h"

#include "widgets/colors.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"

namespace {
constexpr QPoint labelStart{150, 0};
constexpr int labelStartWidth = 12;
constexpr int labelFontPixels = 16; // "arial" 12 points
constexpr int markerSize = 8;
constexpr QPoint markerPlaces[] = {{124, 60}, {124, 140}, {124, 214}, {124, 308}, {176, 408}, {128, 502}};
} // namespace

void TForm1::createBoardArt()
{
    Image3 = new Picture(pa_g);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(1, 1, 312, 592);
    Image3->hide();
    Image4 = new Picture(pa_g);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setGeometry(1, 1, 332, 592);
    Image4->setTransparent(true);
    Image4->hide();
}

void TForm1::connectBoardLabel(TagLabel *label)
{
    connect(label, &TagLabel::pressed, this, [this](TagLabel *l) { Label1MouseDown(l); });
    connect(label, &TagLabel::released, this, [this](TagLabel *l) { Label1MouseUp(l); });
    connect(label, &TagLabel::clicked, this, &TForm1::Label1Click);
}

void TForm1::creedyn()
{
    QFont font(QStringLiteral("arial"));
    font.setPixelSize(labelFontPixels);
    for (int i = 0; i < boardLabelCount; ++i) {
        auto *label = new TagLabel(pa_g);
        label->setObjectName(QStringLiteral("lab%1").arg(i));
        label->resize(labelStartWidth, label->height());
        label->setText(QString());
        label->move(labelStart);
        label->setColor(Colors::lightGreen);
        label->setLabelFont(font);
        label->setAutoSize(true);
        label->setTag(i);
        connectBoardLabel(label);
        label->show();
        lab[i] = label;
    }
    for (int j = 0; j < stepMarkerCount; ++j) {
        auto *marker = new Shape(pa_g);
        marker->setObjectName(QStringLiteral("jeton%1").arg(j));
        marker->setKind(Shape::Kind::Circle);
        marker->hide();
        marker->setGeometry(124, 0, markerSize, markerSize);
        marker->setBrushColor(Colors::lime);
        jeton[j] = marker;
    }
    for (int j = 0; j < int(std::size(markerPlaces)); ++j)
        jeton[j]->move(markerPlaces[j]);
    if (Memocdc1)
        Memocdc1->raise();
}

void TForm1::razg7()
{
    for (TagLabel *label : lab)
        label->setText(QString());
}

void TForm1::dessin1() {}

void TForm1::effdessin1()
{
    for (TagLabel *label : lab) {
        label->setText(QString());
        label->setColor(pa_g->color());
    }
}
