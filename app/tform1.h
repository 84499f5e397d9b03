// The main window: the board panel on the left, the five pages on the right, the clock.
// Its member functions are defined in the folder of the subsystem they belong to, as the
// groups below say: app/ (frame, pages, texts, about page and settings), board/ (board,
// evolution, run modes), quiz/ (quiz and help).
#pragma once

#include "board/board.h"
#include "board/run_modes.h"
#include "model/elements.h"
#include "model/input_source.h"
#include "quiz/quiz.h"
#include "widgets/names.h"

#include <QByteArray>
#include <QWidget>
#include <array>
#include <optional>
#include <string_view>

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
    static constexpr int boardLabelCount = Board::labelCount;
    static constexpr int stepMarkerCount = Board::markerCount;

    // The five pages, in tab order.
    enum class Page { Presentation, Quiz, Grafcet1, Grafcet2, About };

    // Frame, clock and page dispatch (app/tform1.cpp).
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;
    void Timer1Timer();
    // The text the clock writes for a time, in the given locale's long time form without zone.
    static QString clockCaption(const QTime &time, const QLocale &locale);
    // A notice over the pages, on every page, while it is not empty (the simulation paused).
    void setStatusNotice(const QString &notice);
    // The page signal, Board::kind(): the quiz board is on the panel (also on the about page
    // reached from the quiz), or a GRAFCET board or the blank board is (also on the
    // presentation page, whose white is GRAFCET n°1's).
    bool quizBoardShown() const { return board->quizShown(); }
    bool grafcetBoardShown() const { return board->grafcetShown(); }

    // Page handlers, run by the page change in the order hide (page left), show (page picked)
    // (app/pages.cpp).
    void presentShow();
    void presentHide();
    void type_infoShow();
    void type_infoHide();
    void Lecture1Show();
    void Lecture1Hide();
    void lecture2Show();
    void lecture2Hide();

    // The board's routines, by the names the program knows them by.
    void creedyn();
    void razg7() { board->clearTexts(); }
    void dessin1() { board->draw(); }
    void effdessin1() { board->erase(); }
    void colourInput(VariableName input, bool on) { board->colourInput(input, on); }
    void setInput(VariableName input, bool on, bool colourLabels = true)
    {
        board->setInput(input, on, colourLabels);
    }
    void g7_1() { board->evolve(); }
    void tg71Timer() { runModes->tick(); }

    // Verbs of the chart's evolution: the GRAFCET timer stopped; started again unless it runs
    // (a running timer keeps its pace); one tick at once while piloting with step 2 active (a
    // vehicle started forward).
    void pauseEvolution() { runModes->pauseEvolution(); }
    void resumeEvolution() { runModes->resumeEvolution(); }
    void evolveNowIfWaiting() { runModes->evolveNowIfWaiting(); }
    // Whether the GRAFCET timer runs.
    bool evolutionRunning() const { return runModes->evolutionRunning(); }
    // An input the mock-up sensed reaches the board's input routine.
    void senseInput(VariableName input, bool on, InputSource source)
    {
        runModes->senseInput(input, on, source);
    }

    // The run modes' routines, by the names the program knows them by.
    static constexpr std::string_view startCaption = RunModes::startCaption;
    bool manualMode() const { return runModes->manualMode(); }
    bool piloting() const { return runModes->piloting(); }
    void sb2Click() { runModes->sb2Click(); }
    void sb3Click() { runModes->sb3Click(); }
    void SpeedButton2Click() { runModes->SpeedButton2Click(); }
    void SpeedButton3Click() { runModes->SpeedButton3Click(); }
    void raz2() { runModes->raz2(); }
    void Label1MouseDown(TagLabel *label) { runModes->labelPressed(label); }
    void Label1MouseUp(TagLabel *label) { runModes->labelReleased(label); }
    // Where piloting puts the variables window (outer rectangles): below the main window by
    // the window's own height, kept inside the screen's available area.
    static QPoint variablesWindowPlace(const QRect &main, const QRect &window, const QRect &available);

    // The quiz's routines, by the names the program knows them by.
    void SpeedButton1Click() { quiz->SpeedButton1Click(); }
    void Label1Click(TagLabel *label) { quiz->Label1Click(label); }
    void lacrClick(TagLabel *category) { quiz->lacrClick(category); }
    void bonnereponse() { quiz->bonnereponse(); }
    void mauvaisereponse() { quiz->mauvaisereponse(); }
    void raz1() { quiz->raz1(); }
    void pa_gMouseMove(QPoint position) { quiz->pa_gMouseMove(position); }
    void Shape1MouseDown() { quiz->Shape1MouseDown(); }
    void Shape4MouseDown() { quiz->Shape4MouseDown(); }
    void Shape7MouseDown() { quiz->Shape7MouseDown(); }
    void Shape10MouseDown() { quiz->Shape10MouseDown(); }
    void Shape14MouseDown() { quiz->Shape14MouseDown(); }

    // About page, speed and settings (app/about.cpp).
    void TabSheet1Show();
    // Run only when the pupil moves the track bar's thumb.
    void tb1Change();
    // Saves the speed when the pupil keeps it; false when saving failed and the window stays.
    bool FormClose();
    // An exercise's speed: the bar and the mock-up take it, and the settings file keeps the
    // pupil's own until the pupil moves the bar.
    void useExerciseSpeed(int position);

    // The GRAFCET board, and its panel and elements by their known names.
    Board *const board = new Board(this);
    Panel *const &pa_g = board->pa_g;
    std::array<TagLabel *, boardLabelCount> &lab = board->lab;
    std::array<Shape *, stepMarkerCount> &jeton = board->jeton;
    Shape *&Shape1 = board->outline[0], *&Shape2 = board->outline[1], *&Shape3 = board->outline[2];
    Shape *&Shape4 = board->outline[3], *&Shape5 = board->outline[4], *&Shape6 = board->outline[5];
    Shape *&Shape7 = board->outline[6], *&Shape8 = board->outline[7], *&Shape9 = board->outline[8];
    Shape *&Shape10 = board->outline[9], *&Shape11 = board->outline[10], *&Shape12 = board->outline[11];
    Shape *&Shape13 = board->outline[12], *&Shape14 = board->outline[13], *&Shape15 = board->outline[14];
    Shape *&Shape16 = board->outline[15];
    Picture *const &Image2 = board->Image2;
    Picture *const &Image3 = board->Image3;
    Picture *const &Image4 = board->Image4;
    TextMemo *Memocdc1 = nullptr;

    // Page control and pages; the page control takes the pages in createPages().
    QTabWidget *PageControl1 = nullptr;
    QWidget *const present = named(new QWidget, "present");
    QWidget *const type_info = named(new QWidget, "type_info");
    QWidget *const Lecture1 = named(new QWidget, "Lecture1");
    QWidget *const lecture2 = named(new QWidget, "lecture2");
    QWidget *const TabSheet1 = named(new QWidget, "TabSheet1");

    // The quiz on its page, and its controls by their known names.
    Quiz *const quiz = new Quiz(*board, type_info, this);
    QGroupBox *const &GroupBox1 = quiz->GroupBox1;
    Picture *const &Image1 = quiz->Image1;
    TagLabel *const &lacr = quiz->lacr, *const &lacons = quiz->lacons;
    TagLabel *const &lavisu = quiz->lavisu, *const &laordre = quiz->laordre;
    Gauge *const &Gauge1 = quiz->Gauge1;
    Gauge *const &Gauge2 = quiz->Gauge2;
    QToolButton *const &SpeedButton1 = quiz->SpeedButton1;
    Panel *const &Panel1 = quiz->Panel1;
    TagLabel *const &mess = quiz->mess;
    TextMemo *const &Memo1 = quiz->Memo1;
    int &choix = quiz->choix;

    // The run modes on the GRAFCET pages, and their buttons and timer by their known names.
    RunModes *const runModes = new RunModes(*board, Lecture1, lecture2, this);
    QToolButton *const &sb2 = runModes->sb2, *const &sb3 = runModes->sb3;
    QToolButton *const &SpeedButton2 = runModes->SpeedButton2, *const &SpeedButton3 = runModes->SpeedButton3;
    QTimer *const &tg71 = runModes->tg71;

    // GRAFCET pages.
    TextMemo *Memo2 = nullptr;
    TextMemo *Memo3 = nullptr;

    // About page.
    QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label8 = nullptr;
    QLabel *Label6 = nullptr, *Label7 = nullptr;
    Picture *Image5 = nullptr;
    QSlider *tb1 = nullptr;
    QCheckBox *cb1 = nullptr;

    QTimer *Timer1 = nullptr;
    // The status notice, hidden while empty.
    QLabel *etat = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // About page, speed and settings (app/about.cpp).
    void closeEvent(QCloseEvent *event) override;

private:
    // app/tform1.cpp
    void createFrame();
    void createTimers();
    void FormCreate();
    void pageChanged(int index);
    void runShowSteps(int index);
    void runHideSteps(int index);

    // About page, speed and settings (app/about.cpp): create step 1.
    void restoreSpeed();
    // What the settings file held when read at start (none: no file), and whether the pupil has
    // moved the track bar since: another copy's change is kept at close unless this one's speed
    // was chosen.
    std::optional<QByteArray> m_speedFileSeen;
    bool m_speedMoved = false;

    // The board's labels' press, release and click, and its outline shapes' hits.
    void connectBoard();

    // Pages (app/pages.cpp).
    void createPages();
    void createGrafcetPages();
    void createAboutPage();
    // Loads a teaching text; a file that cannot be read is reported and the memo keeps its text.
    static bool loadText(TextMemo *memo, const QString &fileName);

    int m_shownPage = -1;
    // The pupil's speed while an exercise's is lent to the bar.
    std::optional<int> m_ownSpeed;
};
