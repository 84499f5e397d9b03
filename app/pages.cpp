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
TextMemo *makeMemo(QWidget *parent, const char *name, QRect place, QRgb color, bool readOnly,
                   bool verticalScroll, const QString &text)
{
    auto *memo = named(new TextMemo(parent), name);
    memo->setGeometry(place);
    memo->setColor(color);
    memo->setReadOnly(readOnly);
    memo->setVerticalScrollBarPolicy(verticalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setPlainText(text);
    return memo;
}

QToolButton *makeToggle(QWidget *parent, const char *name, QRect place, const QString &caption)
{
    auto *button = named(new QToolButton(parent), name);
    button->setGeometry(place);
    button->setText(caption);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// The category labels in the order of their tags.
constexpr TagLabel *TForm1::*categoryLabels[] = {&TForm1::lacr, &TForm1::lacons, &TForm1::lavisu,
                                                 &TForm1::laordre};

// The diagram is stored as a JPEG; a picture that does not decode leaves the box blank.
void showInformationChainDiagram(Picture *picture)
{
    const QString path = QStringLiteral(":/diagram/chaine.jpg");
    QString error;
    const QImage image = readPicture(path, &error);
    if (image.isNull())
        qWarning("information-chain diagram not shown: %s", qPrintable(error));
    else
        picture->setImage(image, sharpPicture(path, image.size(), picture->devicePixelRatioF()));
}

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
    present = named(new QWidget, "present");
    type_info = named(new QWidget, "type_info");
    Lecture1 = named(new QWidget, "Lecture1");
    lecture2 = named(new QWidget, "lecture2");
    TabSheet1 = named(new QWidget, "TabSheet1");
    PageControl1->addTab(present, QStringLiteral("Présentation du système"));
    PageControl1->addTab(type_info, QStringLiteral("Types d'informations"));
    PageControl1->addTab(Lecture1, QStringLiteral("Lecture du GRAFCET n°1"));
    PageControl1->addTab(lecture2, QStringLiteral("Lecture du GRAFCET n°2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("A propos        "));
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::pageChanged);

    createQuizPage();
    createGrafcetPages();
    createAboutPage();

    // The memo of GRAFCET n°1's operating requirements (cdc1.txt) lies on the board, below the chart.
    Memocdc1 = makeMemo(pa_g, "Memocdc1", {2, 584, 335, 150}, palette().color(QPalette::Base).rgb(), false,
                        true, QStringLiteral("Memocdc1"));
    QFont memoFont = Memocdc1->font();
    memoFont.setPixelSize(13);
    Memocdc1->setFont(memoFont);
    Memocdc1->hide();
}

void TForm1::createQuizPage()
{
    GroupBox1 = named(new QGroupBox(QStringLiteral("Chaîne d'informations"), type_info), "GroupBox1");
    GroupBox1->setGeometry(8, 12, 661, 381);
    GroupBox1->setAutoFillBackground(true);
    QPalette boxPalette = GroupBox1->palette();
    boxPalette.setColor(QPalette::Window, QColor(Colors::white));
    GroupBox1->setPalette(boxPalette);

    Image1 = named(new Picture(GroupBox1), "Image1");
    Image1->setGeometry(2, 15, 657, 362);
    showInformationChainDiagram(Image1);

    for (const QuizCategory &category : quizCategories) {
        auto *label = named(new TagLabel(GroupBox1), category.name);
        label->setTag(category.tag);
        label->setColor(Colors::white);
        label->move(category.left, category.top);
        label->raise();
        connect(label, &TagLabel::clicked, this, &TForm1::lacrClick);
        this->*categoryLabels[category.tag] = label;
    }

    Gauge1 = named(new Gauge(type_info), "Gauge1");
    Gauge1->setGeometry(8, 404, 661, 21);
    Gauge2 = named(new Gauge(type_info), "Gauge2");
    Gauge2->setGeometry(8, 428, 661, 21);
    for (Gauge *gauge : {Gauge1, Gauge2}) {
        gauge->setRange(0, 10);
        gauge->setBackColor(Colors::silver);
    }
    Gauge1->setBarColor(Colors::lime);
    Gauge2->setBarColor(Colors::red);

    SpeedButton1 = makeToggle(type_info, "SpeedButton1", {8, 452, 25, 25}, QStringLiteral("?"));
    SpeedButton1->setToolTip(QStringLiteral("Identifier les éléments du GRAFCET"));
    SpeedButton1->setChecked(true);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);

    Panel1 = named(new Panel(type_info), "Panel1");
    Panel1->setGeometry(40, 452, 625, 25);
    Panel1->setBevel(Panel::Bevel::LoweredTwice);
    Panel1->setColor(palette().color(QPalette::Button).rgb());
    // The message line sizes itself to each help text.
    mess = named(new TagLabel(Panel1), "mess");
    mess->setTransparent(true);
    mess->move(8, 4);
    mess->setText(QStringLiteral("mess"));

    Memo1 = makeMemo(type_info, "Memo1", {8, 484, 657, 221}, Board::colourOf(Board::Kind::Quiz), true, true,
                     QString());
}

void TForm1::createGrafcetPages()
{
    const QString start = toQString(startCaption);
    const QString pilot = QStringLiteral("Piloter la maquette");

    sb2 = makeToggle(Lecture1, "sb2", {8, 596, 233, 45}, start);
    sb3 = makeToggle(Lecture1, "sb3", {440, 596, 221, 45}, pilot);
    auto *lecture1Modes = new ToggleGroup(this);
    lecture1Modes->addButton(sb2);
    lecture1Modes->addButton(sb3);
    connect(sb2, &QToolButton::clicked, this, &TForm1::sb2Click);
    connect(sb3, &QToolButton::clicked, this, &TForm1::sb3Click);
    // The two buttons hold the mode for both pages, whether a press or a routine sets them; both
    // down is only the group's passing state as it puts one of them up.
    for (QToolButton *mode : {sb2, sb3})
        connect(mode, &QToolButton::toggled, this, [this] {
            if (!(manualMode() && piloting()))
                emit runModeChanged(manualMode(), piloting());
        });
    Memo2 = makeMemo(Lecture1, "Memo2", {8, 32, 657, 509}, Board::colourOf(Board::Kind::First), true, false,
                     QString());

    SpeedButton2 = makeToggle(lecture2, "SpeedButton2", {8, 596, 233, 45}, start);
    SpeedButton3 = makeToggle(lecture2, "SpeedButton3", {432, 596, 221, 45}, pilot);
    auto *lecture2Modes = new ToggleGroup(this);
    lecture2Modes->addButton(SpeedButton2);
    lecture2Modes->addButton(SpeedButton3);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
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
    board->showFrames(false, false);
    razg7();
    board->paintLabels(0, Board::labelCount - 1, Board::colourOf(Board::Kind::First));
    board->paint(Board::Kind::First);
    choix = -1;
    fmaquette->show();
    fmaquette->raise();
    loadText(fmaquette->Memo1, QStringLiteral("maquette.txt"));
}

void TForm1::presentHide()
{
    fmaquette->close();
}

void TForm1::type_infoShow()
{
    board->paint(Board::Kind::Quiz);
    board->showFrames(false, false);
    loadText(Memo1, QStringLiteral("consigne1.txt"));
    board->blankLabels();
    dessin1();
    SpeedButton1->setChecked(true);
    SpeedButton1Click();
}

void TForm1::type_infoHide()
{
    SpeedButton1->setChecked(false);
}

void TForm1::Lecture1Show()
{
    SpeedButton1->setChecked(false);
    SpeedButton1Click();
    board->paint(Board::Kind::First);
    board->blankLabels();
    board->liftLabels();
    effdessin1();
    board->showFrames(true, false);
    dessin1();
    fmaquette->showLoopIdle();
    loadText(fmaquette->Memo1, QStringLiteral("pilote1.txt"));
    loadText(Memo2, QStringLiteral("consigne2.txt"));
    Memocdc1->show();
    loadText(Memocdc1, QStringLiteral("cdc1.txt"));
    sb2->setChecked(false);
    sb3->setChecked(false);
}

void TForm1::Lecture1Hide()
{
    sb2->setChecked(false);
    sb2Click();
    Memocdc1->hide();
    fmaquette->hide();
    fmaquette->showRemote(false);
}

void TForm1::lecture2Show()
{
    SpeedButton1->setChecked(false);
    SpeedButton1Click();
    board->paint(Board::Kind::Second);
    Memocdc1->hide();
    board->showFrames(false, true);
    loadText(Memo3, QStringLiteral("cdc2.txt"));
    board->blankLabels();
    board->liftLabels();
    effdessin1();
    dessin1();
    fmaquette->showLoopIdle();
    loadText(fmaquette->Memo1, QStringLiteral("pilote1.txt"));
    sb2->setChecked(false);
    sb3->setChecked(false);
}

void TForm1::lecture2Hide()
{
    fmaquette->showRemote(false);
}
