// The main window's frame: creation steps, the board panel and page control, the clock,
// and the dispatch of page changes to the pages' hide and show steps.
#include "app/tform1.h"

#include "variables/tfinfo.h"
#include "widgets/colors.h"
#include "widgets/flash.h"
#include "widgets/names.h"
#include "widgets/panel.h"
#include "widgets/placement.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

TForm1 *Form1 = nullptr;

namespace {
constexpr int clientWidth = 1016;
constexpr int clientHeight = 741;
constexpr int clockInterval = 1000;
constexpr std::string_view clockTitle = "Portail coulissant - Etude de la chaîne d'informations";
constexpr int clockGap = 23;
constexpr int noticeMargin = 2;

// The quiz's help for each kind of element an outline shape draws, by the shape's tag.
struct OutlineHelp {
    int tag;
    void (TForm1::*handler)();
};
constexpr OutlineHelp outlineHelp[] = {
    {10, &TForm1::Shape4MouseDown}, {11, &TForm1::Shape7MouseDown},  {12, &TForm1::Shape14MouseDown},
    {13, &TForm1::Shape1MouseDown}, {14, &TForm1::Shape10MouseDown},
};
} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    Form1 = this;
    named(this, "Form1");
    setWindowTitle(QStringLiteral("Portail - Etide de la chaîne d'informations"));
    createFrame();
    createPages();
    createTimers();
    FormCreate();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::createFrame()
{
    resize(clientWidth, clientHeight);
    connectBoard();

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->setGeometry(m_board->panel()->width(), 0, clientWidth - m_board->panel()->width(),
                              clientHeight);
    PageControl1->setUsesScrollButtons(false);
    PageControl1->tabBar()->setExpanding(false);

    // The board keeps its width along the left edge over the whole height; the pages take the
    // rest of the window, whatever its size.
    auto *frame = new QHBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(m_board->panel());
    frame->addWidget(PageControl1, 1);

    etat = named(new QLabel(this), "etat");
    etat->setAccessibleName(QStringLiteral("État de la simulation"));
    etat->setAlignment(Qt::AlignCenter);
    etat->setAutoFillBackground(true);
    QPalette notice = etat->palette();
    notice.setColor(QPalette::Window, QColor(Colors::yellow));
    notice.setColor(QPalette::WindowText, QColor(Colors::black));
    etat->setPalette(notice);
    etat->setFrameShape(QFrame::Box);
    etat->hide();
}

void TForm1::setStatusNotice(const QString &notice)
{
    if (notice == etat->text())
        return;
    etat->setText(notice);
    etat->setVisible(!notice.isEmpty());
    if (notice.isEmpty())
        return;
    // In the board's top right corner, which every chart leaves free, on every page; a notice
    // longer than the board is wide goes on two lines.
    etat->setWordWrap(false);
    etat->adjustSize();
    const int widest = m_board->panel()->width() - 2 * noticeMargin;
    if (etat->width() + 16 <= widest) {
        etat->resize(etat->width() + 16, etat->height() + 8);
    } else {
        etat->setWordWrap(true);
        etat->resize(widest, etat->heightForWidth(widest) + 8);
    }
    etat->move(m_board->panel()->width() - etat->width() - noticeMargin, noticeMargin);
    etat->raise();
}

void TForm1::flashStatus()
{
    if (etat->isVisible())
        flashHighlight(etat);
}

void TForm1::connectBoard()
{
    connect(m_board->panel(), &Panel::mouseMoved, this, &TForm1::pa_gMouseMove);
    for (int i = 0; i < Board::outlineCount; ++i) {
        Shape *shape = m_board->outlineShape(i);
        const auto handler = std::ranges::find(outlineHelp, shape->tag(), &OutlineHelp::tag);
        if (handler == std::end(outlineHelp))
            continue;
        if (Board::outlineHit(i) == Board::Hit::Press)
            connect(shape, &Shape::pressed, this, handler->handler);
        else if (Board::outlineHit(i) == Board::Hit::Release)
            connect(shape, &Shape::released, this, handler->handler);
    }
}

void TForm1::creedyn()
{
    m_board->createLabels();
    for (TagLabel *label : m_board->labels()) {
        connect(label, &TagLabel::pressed, this, [this](TagLabel *l) { Label1MouseDown(l); });
        connect(label, &TagLabel::released, this, [this](TagLabel *l) { Label1MouseUp(l); });
        connect(label, &TagLabel::clicked, this, &TForm1::Label1Click);
    }
    // The memo holding cdc1.txt covers the chart's lower part, labels included.
    if (Memocdc1)
        Memocdc1->raise();
}

QPoint TForm1::variablesWindowPlace(const QRect &main, const QRect &window, const QRect &available)
{
    // Below the main window, and lower again by the window's own height; the screen's edge
    // stops it first, so that the pupil can still see the variables.
    const QRect below(QPoint(main.left() + 1, main.top() + main.height() + window.height()), window.size());
    return placeInside(below, available);
}

void TForm1::createTimers()
{
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(clockInterval);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();
}

void TForm1::FormCreate()
{
    // A settings error is reported here and start-up goes on: the steps after it are what
    // every page needs.
    restoreSpeed();
    move(0, 0);
    creedyn();
    effdessin1();
    PageControl1->setCurrentIndex(int(Page::Presentation));
    // The GRAFCET timer starts once its markers exist: the error box of step 1 runs the event
    // loop, and a tick from there must not reach a board that is not built yet.
    m_runModes->resumeEvolution();
}

QString TForm1::clockCaption(const QTime &time, const QLocale &locale)
{
    // The long form may hold a time zone ("t", maybe in brackets); the clock shows hours to
    // seconds only. Each zone field goes with the spaces around it, leaving one space.
    QString format = locale.timeFormat(QLocale::LongFormat);
    for (qsizetype at = format.indexOf(u't'); at >= 0; at = format.indexOf(u't', at)) {
        qsizetype begin = at;
        qsizetype end = at;
        while (end < format.size() && format[end] == u't')
            ++end;
        if (begin > 0 && format[begin - 1] == u'(')
            --begin;
        if (end < format.size() && format[end] == u')')
            ++end;
        while (begin > 0 && format[begin - 1].isSpace())
            --begin;
        while (end < format.size() && format[end].isSpace())
            ++end;
        format.replace(begin, end - begin, u' ');
        at = begin + 1;
    }
    format = format.trimmed();
    return toQString(clockTitle) + QString(clockGap, QLatin1Char(' ')) + locale.toString(time, format);
}

void TForm1::Timer1Timer()
{
    setWindowTitle(clockCaption(QTime::currentTime(), QLocale::system()));
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first showing runs the show steps of the page made active during creation.
    if (m_shownPage < 0) {
        m_shownPage = PageControl1->currentIndex();
        runShowSteps(m_shownPage);
        // Without a window manager to keep it on top, the variables window would lie under
        // the main window shown after it.
        if (Finfo)
            Finfo->raise();
    }
}

void TForm1::pageChanged(int index)
{
    // Made as the page becomes the current one, even before the window shows it: the worksheet
    // of the page shown reads its controls.
    if (index >= 0)
        makePage(Page(index));
    if (m_shownPage < 0 || index == m_shownPage || index < 0)
        return;
    const int left = m_shownPage;
    m_shownPage = index;
    runHideSteps(left);
    runShowSteps(index);
}

void TForm1::runShowSteps(int index)
{
    makePage(Page(index));
    switch (Page(index)) {
    case Page::Presentation: presentShow(); break;
    case Page::Quiz: type_infoShow(); break;
    case Page::Grafcet1: Lecture1Show(); break;
    case Page::Grafcet2: lecture2Show(); break;
    case Page::About: TabSheet1Show(); break;
    }
}

void TForm1::runHideSteps(int index)
{
    switch (Page(index)) {
    case Page::Presentation: presentHide(); break;
    case Page::Quiz: type_infoHide(); break;
    case Page::Grafcet1: Lecture1Hide(); break;
    case Page::Grafcet2: lecture2Hide(); break;
    case Page::About: break;
    }
}
