// The information-chain quiz and the identification help of the quiz page: choosing a board
// element, sorting it into a category, the two score gauges, the reset, and the "?" help texts.
#include "quiz/quiz.h"

#include "board/board.h"
#include "board/slot_table.h"
#include "quiz/categories.h"
#include "widgets/colors.h"
#include "widgets/gauge.h"
#include "widgets/message_box.h"
#include "widgets/names.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/picture_file.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"
#include "widgets/toggle_group.h"

#include <QGroupBox>
#include <QToolButton>
#include <array>
#include <string_view>

namespace {
// Labels that stand for the same input are chosen together and answered together.
constexpr auto coptSlots = slotsOfInput<5>("copt");
constexpr auto cpoSlots = slotsOfInput<3>("cpo");

// Step numbers are never highlighted, though choosing one still arms the categories.
constexpr int lastStepNumberSlot = lastSlotOf(SlotRole::StepNumber);

constexpr std::string_view initialStepHelp = "Etape initiale (encadrée)";
constexpr std::string_view stepNumberHelp = "Carré-étape";
constexpr std::string_view receptivityHelp = "Réceptivité (Condition logique)";
constexpr std::string_view actionHelp = "Action associée à l'étape";
// The squares say it with a space, the step numbers with a hyphen.
constexpr std::string_view stepSquareHelp = "Carré étape";
constexpr std::string_view transitionHelp = "Transition";
constexpr std::string_view linkHelp = "Liaison";

// What a board label is, by its slot; slots outside these ranges give no help.
struct LabelHelp {
    int firstSlot, lastSlot; // inclusive
    std::string_view text;
};
constexpr LabelHelp labelHelp[] = {
    {0, 0, initialStepHelp},
    {1, 3, stepNumberHelp},
    {10, 23, receptivityHelp},
    {30, 33, actionHelp},
};

constexpr std::string_view rightAnswer = "Bonne réponse";
constexpr std::string_view wrongAnswer = "Mauvaise réponse";
constexpr std::string_view restartWarning = "Il faut revoir sérieusement le document ressource\n"
                                            "et demander des explications au professeur !\n"
                                            "Remise à zéro de l'activité";

void setCursorShape(QWidget *widget, Qt::CursorShape shape)
{
    if (widget->cursor().shape() != shape)
        widget->setCursor(shape);
}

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

const QuizCategory *categoryOf(int tag)
{
    for (const QuizCategory &category : quizCategories)
        if (category.tag == tag)
            return &category;
    return nullptr;
}
} // namespace

Quiz::Quiz(Board &board, QWidget *page, QObject *parent) : QObject(parent), m_board(board), m_page(page) {}

void Quiz::createControls()
{
    if (hasControls())
        return;
    QWidget *const page = m_page;
    GroupBox1 = named(new QGroupBox(QStringLiteral("Chaîne d'informations"), page), "GroupBox1");
    GroupBox1->setGeometry(8, 12, 661, 381);
    GroupBox1->setAutoFillBackground(true);
    QPalette boxPalette = GroupBox1->palette();
    boxPalette.setColor(QPalette::Window, QColor(Colors::white));
    GroupBox1->setPalette(boxPalette);

    Image1 = named(new Picture(GroupBox1), "Image1");
    Image1->setGeometry(2, 15, 657, 362);
    // Decoded when the quiz page first shows it.
    Image1->setImageSource(&showInformationChainDiagram);

    // The category labels in the order of their tags.
    constexpr TagLabel *Quiz::*categoryLabels[] = {&Quiz::lacr, &Quiz::lacons, &Quiz::lavisu, &Quiz::laordre};
    for (const QuizCategory &category : quizCategories) {
        auto *label = named(new TagLabel(GroupBox1), category.name);
        label->setTag(category.tag);
        label->setColor(Colors::white);
        label->move(category.left, category.top);
        label->setText(toQString(category.caption));
        label->raise();
        connect(label, &TagLabel::clicked, this, &Quiz::lacrClick);
        this->*categoryLabels[category.tag] = label;
    }

    Gauge1 = named(new Gauge(page), "Gauge1");
    Gauge1->setGeometry(8, 404, 661, 21);
    Gauge2 = named(new Gauge(page), "Gauge2");
    Gauge2->setGeometry(8, 428, 661, 21);
    for (Gauge *gauge : {Gauge1, Gauge2}) {
        gauge->setRange(0, 10);
        gauge->setBackColor(Colors::silver);
    }
    Gauge1->setBarColor(Colors::lime);
    Gauge2->setBarColor(Colors::red);

    SpeedButton1 = makeToggle(page, "SpeedButton1", {8, 452, 25, 25}, QStringLiteral("?"));
    SpeedButton1->setToolTip(QStringLiteral("Identifier les éléments du GRAFCET"));
    SpeedButton1->setChecked(m_help);
    connect(SpeedButton1, &QToolButton::toggled, this, [this](bool on) { m_help = on; });
    connect(SpeedButton1, &QToolButton::clicked, this, &Quiz::SpeedButton1Click);

    Panel1 = named(new Panel(page), "Panel1");
    Panel1->setGeometry(40, 452, 625, 25);
    Panel1->setBevel(Panel::Bevel::LoweredTwice);
    Panel1->setColor(page->palette().color(QPalette::Button).rgb());
    // The message line sizes itself to each help text.
    mess = named(new TagLabel(Panel1), "mess");
    mess->setTransparent(true);
    mess->move(8, 4);
    mess->setText(m_message);

    Memo1 = makeMemo(page, "Memo1", {8, 484, 657, 221}, Board::colourOf(Board::Kind::Quiz), true, true,
                     QString());
}

void Quiz::setHelp(bool on)
{
    m_help = on;
    if (SpeedButton1)
        SpeedButton1->setChecked(on);
}

void Quiz::setMessage(const QString &text)
{
    if (mess)
        mess->setText(text);
    else
        m_message = text;
}

void Quiz::showShapeHelp(std::string_view text)
{
    // The outline shapes name their element only while "?" is down.
    if (m_help)
        setMessage(toQString(text));
}

void Quiz::SpeedButton1Click()
{
    const Qt::CursorShape cursor = m_help ? Qt::WhatsThisCursor : Qt::ArrowCursor;
    for (int slot = 0; slot <= lastHelpedSlot; ++slot) {
        setCursorShape(m_board.label(slot), cursor);
        // Entering help drops the quiz's highlight from these labels; the actions keep theirs.
        if (m_help)
            m_board.label(slot)->setColor(m_board.colour());
    }
    m_board.setOutlineCursor(cursor);
}

void Quiz::Label1Click(TagLabel *label)
{
    choix = label->tag();
    if (!m_board.quizShown())
        return;
    if (m_help) {
        for (const LabelHelp &help : labelHelp) {
            if (choix >= help.firstSlot && choix <= help.lastSlot) {
                setMessage(toQString(help.text));
                break;
            }
        }
        return;
    }
    if (label->fontColor() == Colors::teal || label->fontColor() == Colors::maroon)
        return;
    // The quiz board is shown only on the quiz page and on the about page reached from it.
    createControls();

    const std::array categories{lacr, lacons, lavisu, laordre};
    if (label->color() != m_board.colour()) {
        // A second click on the highlight takes it away; the element stays the choice.
        for (TagLabel *element : m_board.labels())
            element->setColor(Colors::lightGreen);
        for (TagLabel *category : categories)
            setCursorShape(category, Qt::ArrowCursor);
        return;
    }

    for (TagLabel *element : m_board.labels())
        element->setColor(m_board.colour());
    if (choix > lastStepNumberSlot)
        label->setColor(Colors::yellow);
    const QString text = label->text();
    if (text == u"copt" || text == u"/copt")
        for (int slot : coptSlots)
            m_board.label(slot)->setColor(Colors::yellow);
    if (text == u"cpo")
        for (int slot : cpoSlots)
            m_board.label(slot)->setColor(Colors::yellow);
    for (TagLabel *category : categories)
        setCursorShape(category, Qt::PointingHandCursor);
}

void Quiz::lacrClick(TagLabel *category)
{
    if (choix == -1)
        return;
    const QuizCategory *kind = categoryOf(category->tag());
    const bool right = kind && choix >= kind->right.first && choix <= kind->right.last;
    emit answered(right);
    if (right)
        bonnereponse();
    else
        mauvaisereponse();
}

bool Quiz::allSorted() const
{
    if (!m_board.quizShown())
        return false;
    for (const QuizCategory &category : quizCategories)
        for (int slot = category.right.first; slot <= category.right.last; ++slot)
            if (boardSlots[std::size_t(slot)].boards == SlotBoards::All &&
                m_board.label(slot)->fontColor() != Colors::teal)
                return false;
    return true;
}

void Quiz::bonnereponse()
{
    // An answer comes from the page's categories; one a routine gives counts on the page's gauges.
    createControls();
    choix = -1;
    const bool wasSorted = allSorted();
    MessageBox::information(toQString(rightAnswer));
    for (TagLabel *label : m_board.labels()) {
        if (label->color() != Colors::yellow)
            continue;
        label->setColor(Colors::lightGreen);
        label->setFontColor(Colors::teal);
    }
    const bool sortedNow = allSorted();
    Gauge1->setProgress(Gauge1->progress() + 1);
    // The same element may be answered again once sorted: only the answer that completes the
    // board tells it.
    if (sortedNow && !wasSorted)
        emit sorted();
}

void Quiz::mauvaisereponse()
{
    createControls();
    MessageBox::information(toQString(wrongAnswer));
    if (Gauge2->progress() < Gauge2->maximum()) {
        Gauge2->setProgress(Gauge2->progress() + 1);
        return;
    }
    MessageBox::information(toQString(restartWarning));
    emit restarted();
    raz1();
}

void Quiz::raz1()
{
    for (TagLabel *label : m_board.labels()) {
        label->setFontColor(Colors::black);
        label->setColor(Colors::lightGreen);
    }
    // Gauges not made yet are made empty.
    if (hasControls()) {
        Gauge1->setProgress(Gauge1->minimum());
        Gauge2->setProgress(Gauge2->minimum());
    }
    choix = -1;
}

void Quiz::pa_gMouseMove(QPoint position)
{
    // Over a label, a shape or a picture the message stays: only the bare board clears it.
    if (!m_board.panel()->childAt(position))
        setMessage(QString());
}

void Quiz::Shape1MouseDown()
{
    showShapeHelp(linkHelp);
}

void Quiz::Shape4MouseDown()
{
    showShapeHelp(initialStepHelp);
}

void Quiz::Shape7MouseDown()
{
    showShapeHelp(stepSquareHelp);
}

void Quiz::Shape10MouseDown()
{
    showShapeHelp(actionHelp);
}

void Quiz::Shape14MouseDown()
{
    showShapeHelp(transitionHelp);
}
