// The five pages of the main window: their controls, and the show and hide steps that
// re-prepare the board panel and the mock-up window for each page.
#include "app/tform1.h"

#include "app/settings.h"
#include "mockup/tfmaquette.h"
#include "quiz/categories.h"
#include "widgets/colors.h"
#include "widgets/gauge.h"
#include "widgets/message_box.h"
#include "widgets/names.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/picture_file.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"
#include "widgets/toggle_group.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProxyStyle>
#include <QSlider>
#include <QStyleFactory>
#include <QTabWidget>
#include <QToolButton>

namespace {
QLabel *makeText(QWidget *parent, const char *name, QPoint place, const QString &text)
{
    auto *label = named(new QLabel(text, parent), name);
    label->move(place);
    label->adjustSize();
    return label;
}

// The speed track bar's thumb is 20 pixels long, whatever the style draws by default.
class ThumbLengthStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        return metric == PM_SliderLength ? thumbLength : QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    static constexpr int thumbLength = 20;
};
} // namespace

void TForm1::createPages()
{
    PageControl1->addTab(present, QStringLiteral("Présentation du système"));
    PageControl1->addTab(type_info, QStringLiteral("Types d'informations"));
    PageControl1->addTab(Lecture1, QStringLiteral("Lecture du GRAFCET n°1"));
    PageControl1->addTab(lecture2, QStringLiteral("Lecture du GRAFCET n°2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("A propos        "));
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::pageChanged);

    // The about page holds the speed and its keeping, which the program reads from the start.
    createAboutPage();
}

void TForm1::makeAllPages()
{
    for (Page page : {Page::Quiz, Page::Grafcet1, Page::Grafcet2})
        makePage(page);
}

void TForm1::makePage(Page page)
{
    QWidget *sheet = nullptr;
    switch (page) {
    case Page::Quiz:
        if (m_quiz->hasControls())
            return;
        m_quiz->createControls();
        sheet = type_info;
        break;
    case Page::Grafcet1:
        if (Memo2)
            return;
        createFirstGrafcetPage();
        sheet = Lecture1;
        break;
    case Page::Grafcet2:
        if (Memo3)
            return;
        createSecondGrafcetPage();
        sheet = lecture2;
        break;
    case Page::Presentation:
    case Page::About: return;
    }
    // A control added to a page already shown stays hidden until shown itself; one hidden on
    // purpose stays so.
    for (QWidget *control : sheet->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide))
            control->show();
    emit pageMade();
}

void TForm1::createFirstGrafcetPage()
{
    Memo2 = makeMemo(Lecture1, "Memo2", {8, 32, 657, 509}, Board::colourOf(Board::Kind::First), true, false,
                     QString());
    // The memo of GRAFCET n°1's operating requirements (cdc1.txt) lies on the board, below the
    // chart, over its labels as the last made; the page's show step shows it.
    Memocdc1 = makeMemo(m_board->panel(), "Memocdc1", {2, 584, 335, 150},
                        palette().color(QPalette::Base).rgb(), false, true, QStringLiteral("Memocdc1"));
    QFont memoFont = Memocdc1->font();
    memoFont.setPixelSize(13);
    Memocdc1->setFont(memoFont);
    Memocdc1->hide();
}

void TForm1::createSecondGrafcetPage()
{
    Memo3 = makeMemo(lecture2, "Memo3", {12, 12, 649, 309}, Board::colourOf(Board::Kind::Second), false,
                     false, QStringLiteral("Memo3"));
}

void TForm1::createAboutPage()
{
    // The credits and contact lines end before the picture at x 228.
    Label3 = makeText(TabSheet1, "Label3", {48, 32}, QStringLiteral("Auteurs : l'équipe Portail coulissant"));
    Label4 = makeText(TabSheet1, "Label4", {48, 56}, QStringLiteral("Octobre 2006"));
    Label5 = makeText(TabSheet1, "Label5", {48, 80}, QStringLiteral("Contact : votre professeur"));
    Label8 = makeText(TabSheet1, "Label8", {48, 112}, QStringLiteral("V.1.1 "));

    Image5 = named(new Picture(TabSheet1), "Image5");
    Image5->setGeometry(228, 0, 105, 105);
    Image5->setTransparent(true);
    Image5->setAutoSize(true);
    Image5->setAccessibleName(QStringLiteral("Véhicule entrant"));

    Label6 = makeText(TabSheet1, "Label6", {8, 152}, QStringLiteral("Plus vite"));
    tb1 = named(new QSlider(Qt::Vertical, TabSheet1), "tb1");
    tb1->setGeometry(16, 176, 33, 150);
    tb1->setRange(minSpeedPosition, maxSpeedPosition);
    // Position 1 at the top; the up arrow moves the thumb up.
    tb1->setInvertedAppearance(true);
    tb1->setInvertedControls(true);
    tb1->setValue(minSpeedPosition);
    tb1->setTickPosition(QSlider::TicksRight);
    tb1->setTickInterval(1);
    tb1->setSingleStep(1);
    tb1->setPageStep(2);
    // Parented to the window, not to the track bar, so it outlives the track bar at the end.
    auto *thumbStyle = new ThumbLengthStyle(QStyleFactory::create(style()->name()));
    thumbStyle->setParent(this);
    tb1->setStyle(thumbStyle);
    tb1->setAccessibleName(QStringLiteral("Vitesse de la maquette"));
    tb1->setAccessibleDescription(QStringLiteral("Plus vite en haut, moins vite en bas"));
    // Only the pupil's moves set the speed; a position given by the program runs nothing.
    connect(tb1, &QSlider::actionTriggered, this, &TForm1::tb1Change);
    Label7 = makeText(TabSheet1, "Label7", {8, 328}, QStringLiteral("Moins vite"));
    cb1 = named(new QCheckBox(QStringLiteral("Memoriser la vitesse"), TabSheet1), "cb1");
    cb1->setGeometry(8, 352, 153, 17);
    cb1->setChecked(true);
}

bool TForm1::loadText(TextMemo *memo, const QString &fileName)
{
    switch (memo->loadFromFile(fileName)) {
    case TextFileResult::Status::Loaded: return true;
    case TextFileResult::Status::TooLarge:
        MessageBox::error(
            QStringLiteral("Le fichier %1 est trop volumineux pour être affiché").arg(fileName));
        return false;
    case TextFileResult::Status::CannotOpen: break;
    }
    MessageBox::error(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(fileName));
    return false;
}

// Each show step below that loads a teaching text reports a file it cannot read and goes on
// with the remaining steps: a missing text must not leave the page half-prepared.

void TForm1::presentShow()
{
    effdessin1();
    // The presentation board is left blank: no chart frame stays on it.
    m_board->showFrames(false, false);
    razg7();
    m_board->paintLabels(0, Board::labelCount - 1, Board::colourOf(Board::Kind::First));
    m_board->paint(Board::Kind::First);
    m_quiz->forgetChoice();
    fmaquette->show();
    fmaquette->raise();
    loadText(fmaquette->explanations(), QStringLiteral("maquette.txt"));
}

void TForm1::presentHide()
{
    fmaquette->close();
}

void TForm1::type_infoShow()
{
    m_board->paint(Board::Kind::Quiz);
    m_board->showFrames(false, false);
    loadText(m_quiz->instructions(), QStringLiteral("consigne1.txt"));
    m_board->blankLabels();
    dessin1();
    m_quiz->setHelp(true);
    SpeedButton1Click();
}

void TForm1::type_infoHide()
{
    m_quiz->setHelp(false);
}

void TForm1::Lecture1Show()
{
    m_quiz->setHelp(false);
    SpeedButton1Click();
    m_board->paint(Board::Kind::First);
    m_board->blankLabels();
    m_board->liftLabels();
    effdessin1();
    m_board->showFrames(true, false);
    dessin1();
    fmaquette->showLoopIdle();
    loadText(fmaquette->explanations(), QStringLiteral("pilote1.txt"));
    loadText(Memo2, QStringLiteral("consigne2.txt"));
    Memocdc1->show();
    loadText(Memocdc1, QStringLiteral("cdc1.txt"));
    m_runModes->releaseButtons();
}

void TForm1::Lecture1Hide()
{
    m_runModes->leaveManualMode();
    Memocdc1->hide();
    fmaquette->hide();
    fmaquette->showRemote(false);
}

void TForm1::lecture2Show()
{
    m_quiz->setHelp(false);
    SpeedButton1Click();
    m_board->paint(Board::Kind::Second);
    if (Memocdc1)
        Memocdc1->hide();
    m_board->showFrames(false, true);
    loadText(Memo3, QStringLiteral("cdc2.txt"));
    m_board->blankLabels();
    m_board->liftLabels();
    effdessin1();
    dessin1();
    fmaquette->showLoopIdle();
    loadText(fmaquette->explanations(), QStringLiteral("pilote1.txt"));
    m_runModes->releaseButtons();
}

void TForm1::lecture2Hide()
{
    fmaquette->showRemote(false);
}
