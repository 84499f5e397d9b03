// The main window: the board panel on the left, the five pages on the right, the clock.
// Its member functions are defined in the folder of the subsystem they belong to:
// app/ (frame, pages, texts), board/ (board elements and drawing), quiz/ (quiz and help).
#pragma once

#include <QWidget>
#include <array>

class Gauge;
class Panel;
class Picture;
class QCheckBox;
class QGroupBox;
class QLabel;
class QSlider;
class QTabWidget;
class QTimer;
class QToolButton;
class Shape;
class TagLabel;
class TextMemo;
class TForm1;
class ToggleGroup;

extern TForm1 *Form1;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int boardLabelCount = 36;
    static constexpr int stepMarkerCount = 11;

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Shared routines of the board.
    void creedyn();
    void razg7();
    void dessin1();
    void effdessin1();

    // Page handlers, run by the page change in the order hide (page left), show (page picked).
    void presentShow();
    void presentHide();
    void type_infoShow();
    void type_infoHide();
    void Lecture1Show();
    void Lecture1Hide();
    void lecture2Show();
    void lecture2Hide();
    void TabSheet1Show();

    // Click routine of the mode button; the page steps call it explicitly.
    void sb2Click();

    // Mouse handlers of the board labels; the label is identified by its tag.
    void Label1MouseDown(TagLabel *label);
    void Label1MouseUp(TagLabel *label);

    // Quiz and identification help (quiz/quiz.cpp).
    // "?" routine: the page steps call it explicitly after setting the button.
    void SpeedButton1Click();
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
    // The slot of the board label clicked last, -1 for none.
    int choix = -1;

    void Timer1Timer();
    void tg71Timer();

    // The text the clock writes for a time, in the given locale's long time form without zone.
    static QString clockCaption(const QTime &time, const QLocale &locale);

    // Board panel and its elements.
    Panel *pa_g = nullptr;
    std::array<TagLabel *, boardLabelCount> lab{};
    std::array<Shape *, stepMarkerCount> jeton{};
    Shape *Shape1 = nullptr, *Shape2 = nullptr, *Shape3 = nullptr, *Shape4 = nullptr;
    Shape *Shape5 = nullptr, *Shape6 = nullptr, *Shape7 = nullptr, *Shape8 = nullptr;
    Shape *Shape9 = nullptr, *Shape10 = nullptr, *Shape11 = nullptr, *Shape12 = nullptr;
    Shape *Shape13 = nullptr, *Shape14 = nullptr, *Shape15 = nullptr, *Shape16 = nullptr;
    Picture *Image2 = nullptr;
    Picture *Image3 = nullptr;
    Picture *Image4 = nullptr;
    TextMemo *Memocdc1 = nullptr;

    // Page control and pages.
    QTabWidget *PageControl1 = nullptr;
    QWidget *present = nullptr;
    QWidget *type_info = nullptr;
    QWidget *Lecture1 = nullptr;
    QWidget *lecture2 = nullptr;
    QWidget *TabSheet1 = nullptr;

    // Quiz page.
    QGroupBox *GroupBox1 = nullptr;
    Picture *Image1 = nullptr;
    TagLabel *lacr = nullptr, *lacons = nullptr, *lavisu = nullptr, *laordre = nullptr;
    Gauge *Gauge1 = nullptr;
    Gauge *Gauge2 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    Panel *Panel1 = nullptr;
    TagLabel *mess = nullptr;
    TextMemo *Memo1 = nullptr;

    // GRAFCET pages.
    QToolButton *sb2 = nullptr, *sb3 = nullptr;
    TextMemo *Memo2 = nullptr;
    QToolButton *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    TextMemo *Memo3 = nullptr;

    // About page.
    QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label8 = nullptr;
    QLabel *Label6 = nullptr, *Label7 = nullptr;
    Picture *Image5 = nullptr;
    QSlider *tb1 = nullptr;
    QCheckBox *cb1 = nullptr;

    QTimer *Timer1 = nullptr;
    QTimer *tg71 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createFrame();
    void createTimers();
    void FormCreate();

    // Board panel (board/board.cpp).
    void createBoardArt();
    void connectBoardLabel(TagLabel *label);

    // Pages (app/pages.cpp).
    void createPages();
    void createQuizPage();
    void createGrafcetPages();
    void createAboutPage();
    void pageChanged(int index);
    void runShowSteps(int index);
    void runHideSteps(int index);
    // Loads a teaching text; a file that cannot be read is reported and the memo keeps its text.
    static bool loadText(TextMemo *memo, const QString &fileName);

    int m_shownPage = -1;
};
