// The information-chain quiz of the quiz page, and its identification help ("?"): the pupil
// chooses a board element, sorts it into one of four categories, and the two gauges count the
// right and wrong answers.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <array>
#include <string_view>

class Board;
class Gauge;
class Panel;
class Picture;
class QGroupBox;
class QToolButton;
class QWidget;
class TagLabel;
class TextMemo;

class Quiz : public QObject {
    Q_OBJECT
public:
    // The quiz of the page; the board is the one it sorts. The page's controls are made later,
    // by createControls(), when the page is first shown.
    Quiz(Board &board, QWidget *page, QObject *parent);
    // Makes the page's controls, once; the help and the message set meanwhile carry over.
    void createControls();
    bool hasControls() const { return GroupBox1 != nullptr; }

    // "?" routine: the page steps call it explicitly after setting the button.
    void SpeedButton1Click();
    // The help button put down or up, without its routine.
    void setHelp(bool on);
    void Label1Click(TagLabel *label);
    void lacrClick(TagLabel *category);
    void bonnereponse();
    void mauvaisereponse();
    void raz1();
    void pa_gMouseMove(QPoint position);
    void Shape1MouseDown();
    void Shape4MouseDown();
    void Shape7MouseDown();
    void Shape10MouseDown();
    void Shape14MouseDown();
    // The slot of the board element chosen last, -1 for none; choosing one does not check it.
    int choice() const { return choix; }
    void choose(int slot) { choix = slot; }
    void forgetChoice() { choix = -1; }

    // The memo of the page's instructions.
    TextMemo *instructions() const { return Memo1; }
    // The box of the information chain's picture and categories, and the four categories in the
    // order of their tags; all null until the controls are made.
    QGroupBox *chainBox() const { return GroupBox1; }
    std::array<TagLabel *, 4> categoryLabels() const { return {lacr, lacons, lavisu, laordre}; }
    // Whether every element the quiz board shows is sorted (its text teal).
    bool allSorted() const;

signals:
    // A category was clicked with an element chosen: right or wrong, it is told before its box.
    void answered(bool right);
    // The right answer that sorted the last element of the board.
    void sorted();
    // The eleventh wrong answer restarts the whole activity.
    void restarted();

private:
    void showShapeHelp(std::string_view text);
    void setMessage(const QString &text);

    Board &m_board;
    QWidget *const m_page;
    // Whether "?" is down, which the button shows once it exists; the pupil's click or a routine
    // sets it.
    bool m_help = true;
    // The message line's text until the line is made.
    QString m_message = QStringLiteral("mess");
    QGroupBox *GroupBox1 = nullptr;
    Picture *Image1 = nullptr;
    TagLabel *lacr = nullptr, *lacons = nullptr, *lavisu = nullptr, *laordre = nullptr;
    Gauge *Gauge1 = nullptr;
    Gauge *Gauge2 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    Panel *Panel1 = nullptr;
    TagLabel *mess = nullptr;
    TextMemo *Memo1 = nullptr;
    // The slot of the board label clicked last, -1 for none.
    int choix = -1;
};
