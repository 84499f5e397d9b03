// The information-chain quiz and the identification help of the quiz page: choosing a board
// element, sorting it into a category, the two score gauges, the reset, and the "?" help texts.
#include "app/tform1.h"

#include "board/slot_table.h"
#include "quiz/categories.h"
#include "widgets/colors.h"
#include "widgets/gauge.h"
#include "widgets/message_box.h"
#include "widgets/names.h"
#include "widgets/panel.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"
#include "widgets/text_memo.h"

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

// The outline shapes name their element only while "?" is down.
void showShapeHelp(const TForm1 &form, std::string_view text)
{
    if (form.SpeedButton1->isChecked())
        form.mess->setText(toQString(text));
}

const QuizCategory *categoryOf(int tag)
{
    for (const QuizCategory &category : quizCategories)
        if (category.tag == tag)
            return &category;
    return nullptr;
}
} // namespace

void TForm1::SpeedButton1Click()
{
    const bool help = SpeedButton1->isChecked();
    const Qt::CursorShape cursor = help ? Qt::WhatsThisCursor : Qt::ArrowCursor;
    for (int slot = 0; slot <= lastHelpedSlot; ++slot) {
        setCursorShape(lab[slot], cursor);
        // Entering help drops the quiz's highlight from these labels; the actions keep theirs.
        if (help)
            lab[slot]->setColor(board->colour());
    }
    board->setOutlineCursor(cursor);
}

void TForm1::Label1Click(TagLabel *label)
{
    choix = label->tag();
    if (!board->quizShown())
        return;
    if (SpeedButton1->isChecked()) {
        for (const LabelHelp &help : labelHelp) {
            if (choix >= help.firstSlot && choix <= help.lastSlot) {
                mess->setText(toQString(help.text));
                break;
            }
        }
        return;
    }
    if (label->fontColor() == Colors::teal || label->fontColor() == Colors::maroon)
        return;

    const std::array categories{lacr, lacons, lavisu, laordre};
    if (label->color() != board->colour()) {
        // A second click on the highlight takes it away; the element stays the choice.
        for (TagLabel *board : lab)
            board->setColor(Colors::lightGreen);
        for (TagLabel *category : categories)
            setCursorShape(category, Qt::ArrowCursor);
        return;
    }

    for (TagLabel *element : lab)
        element->setColor(board->colour());
    if (choix > lastStepNumberSlot)
        label->setColor(Colors::yellow);
    const QString text = label->text();
    if (text == u"copt" || text == u"/copt")
        for (int slot : coptSlots)
            lab[slot]->setColor(Colors::yellow);
    if (text == u"cpo")
        for (int slot : cpoSlots)
            lab[slot]->setColor(Colors::yellow);
    for (TagLabel *category : categories)
        setCursorShape(category, Qt::PointingHandCursor);
}

void TForm1::lacrClick(TagLabel *category)
{
    if (choix == -1)
        return;
    const QuizCategory *kind = categoryOf(category->tag());
    if (kind && choix >= kind->right.first && choix <= kind->right.last)
        bonnereponse();
    else
        mauvaisereponse();
}

void TForm1::bonnereponse()
{
    choix = -1;
    MessageBox::information(toQString(rightAnswer));
    for (TagLabel *label : lab) {
        if (label->color() != Colors::yellow)
            continue;
        label->setColor(Colors::lightGreen);
        label->setFontColor(Colors::teal);
    }
    Gauge1->setProgress(Gauge1->progress() + 1);
}

void TForm1::mauvaisereponse()
{
    MessageBox::information(toQString(wrongAnswer));
    if (Gauge2->progress() < Gauge2->maximum()) {
        Gauge2->setProgress(Gauge2->progress() + 1);
        return;
    }
    MessageBox::information(toQString(restartWarning));
    raz1();
}

void TForm1::raz1()
{
    for (TagLabel *label : lab) {
        label->setFontColor(Colors::black);
        label->setColor(Colors::lightGreen);
    }
    Gauge1->setProgress(Gauge1->minimum());
    Gauge2->setProgress(Gauge2->minimum());
    choix = -1;
}

void TForm1::pa_gMouseMove(QPoint position)
{
    // Over a label, a shape or a picture the message stays: only the bare board clears it.
    if (!pa_g->childAt(position))
        mess->setText(QString());
}

void TForm1::Shape1MouseDown()
{
    showShapeHelp(*this, linkHelp);
}

void TForm1::Shape4MouseDown()
{
    showShapeHelp(*this, initialStepHelp);
}

void TForm1::Shape7MouseDown()
{
    showShapeHelp(*this, stepSquareHelp);
}

void TForm1::Shape10MouseDown()
{
    showShapeHelp(*this, actionHelp);
}

void TForm1::Shape14MouseDown()
{
    showShapeHelp(*this, transitionHelp);
}
