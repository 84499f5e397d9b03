// The mock-up window's frame, its placement beside the main window and its controls.
#include "mockup/tfmaquette.h"

#include "app/tform1.h"
#include "widgets/colors.h"
#include "widgets/panel.h"
#include "widgets/text_memo.h"

#include <QEvent>

Tfmaquette *fmaquette = nullptr;

namespace {
constexpr int clientWidth = 676;
constexpr int clientHeight = 526;
constexpr int activationOffsetY = 71;
} // namespace

Tfmaquette::Tfmaquette(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    fmaquette = this;
    setObjectName(QStringLiteral("fmaquette"));
    setWindowTitle(QStringLiteral("Maquette"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(clientWidth, clientHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(Colors::navy));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont ownFont(QStringLiteral("MS Sans Serif"));
    ownFont.setPixelSize(11);
    setFont(ownFont);
    move(108, 110);

    Memo1 = new TextMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(416, 368, 257, 149);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QStringLiteral("Memo1"));

    Panel4 = new Panel(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setGeometry(416, 368, 257, 153);
    Panel4->setColor(Colors::navy);
    Panel4->hide();
}

Tfmaquette::~Tfmaquette()
{
    if (fmaquette == this)
        fmaquette = nullptr;
}

void Tfmaquette::FormActivate()
{
    // Outer sizes: the right edges of the frames line up.
    const int left = Form1->x() + Form1->frameGeometry().width() - frameGeometry().width();
    move(left, Form1->y() + activationOffsetY);
}

bool Tfmaquette::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}
