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
struct Worksheet;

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
    // The notice flashed for a moment, to draw the eye to what it says.
    void flashStatus();
    // The page signal, Board::kind(): the quiz board is on the panel (also on the about page
    // reached from the quiz), or a GRAFCET board or the blank board is (also on the
    // presentation page, whose white is GRAFCET n°1's).
    bool quizBoardShown() const { return m_board->quizShown(); }
    bool grafcetBoardShown() const { return m_board->grafcetShown(); }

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
    void razg7() { m_board->clearTexts(); }
    void dessin1() { m_board->draw(); }
    void effdessin1() { m_board->erase(); }
    void colourInput(VariableName input, bool on) { m_board->colourInput(input, on); }
    void setInput(VariableName input, bool on, bool colourLabels = true)
    {
        m_board->setInput(input, on, colourLabels);
    }
    void g7_1() { m_board->evolve(); }
    void tg71Timer() { m_runModes->tick(); }

    // Verbs of the chart's evolution: the GRAFCET timer stopped; started again unless it runs
    // (a running timer keeps its pace); one tick at once while piloting with step 2 active (a
    // vehicle started forward).
    void pauseEvolution() { m_runModes->pauseEvolution(); }
    void resumeEvolution() { m_runModes->resumeEvolution(); }
    void evolveNowIfWaiting() { m_runModes->evolveNowIfWaiting(); }
    // Whether the GRAFCET timer runs.
    bool evolutionRunning() const { return m_runModes->evolutionRunning(); }
    // An input the mock-up sensed reaches the board's input routine.
    void senseInput(VariableName input, bool on, InputSource source)
    {
        m_runModes->senseInput(input, on, source);
    }

    // The run modes' routines, by the names the program knows them by.
    static constexpr std::string_view startCaption = RunModes::startCaption;
    bool manualMode() const { return m_runModes->manualMode(); }
    bool piloting() const { return m_runModes->piloting(); }
    void sb2Click() { m_runModes->sb2Click(); }
    void sb3Click() { m_runModes->sb3Click(); }
    void SpeedButton2Click() { m_runModes->SpeedButton2Click(); }
    void SpeedButton3Click() { m_runModes->SpeedButton3Click(); }
    void raz2() { m_runModes->raz2(); }
    void Label1MouseDown(TagLabel *label) { m_runModes->labelPressed(label); }
    void Label1MouseUp(TagLabel *label) { m_runModes->labelReleased(label); }
    // Where piloting puts the variables window (outer rectangles): below the main window by
    // the window's own height, kept inside the screen's available area.
    static QPoint variablesWindowPlace(const QRect &main, const QRect &window, const QRect &available);

    // The quiz's routines, by the names the program knows them by.
    void SpeedButton1Click() { m_quiz->SpeedButton1Click(); }
    void Label1Click(TagLabel *label) { m_quiz->Label1Click(label); }
    void lacrClick(TagLabel *category) { m_quiz->lacrClick(category); }
    void bonnereponse() { m_quiz->bonnereponse(); }
    void mauvaisereponse() { m_quiz->mauvaisereponse(); }
    void raz1() { m_quiz->raz1(); }
    void pa_gMouseMove(QPoint position) { m_quiz->pa_gMouseMove(position); }
    void Shape1MouseDown() { m_quiz->Shape1MouseDown(); }
    void Shape4MouseDown() { m_quiz->Shape4MouseDown(); }
    void Shape7MouseDown() { m_quiz->Shape7MouseDown(); }
    void Shape10MouseDown() { m_quiz->Shape10MouseDown(); }
    void Shape14MouseDown() { m_quiz->Shape14MouseDown(); }

    // About page, speed and settings (app/about.cpp).
    void TabSheet1Show();
    // Run only when the pupil moves the track bar's thumb.
    void tb1Change();
    // Saves the speed when the pupil keeps it; false when saving failed and the window stays.
    bool FormClose();
    // An exercise's speed: the bar and the mock-up take it, and the settings file keeps the
    // pupil's own until the pupil moves the bar.
    void useExerciseSpeed(int position);

    // The board, the quiz and the run modes the window holds.
    Board *board() const { return m_board; }
    Quiz *quiz() const { return m_quiz; }
    RunModes *runModes() const { return m_runModes; }
    // The page control, which the keyboard, the exercises and a controller follow and turn.
    QTabWidget *pageControl() const { return PageControl1; }
    // The about page's speed bar, last in the keyboard's order of the board.
    QSlider *speedBar() const { return tb1; }

    // Printing (app/printing.cpp): the worksheet of the page shown: a GRAFCET page's chart as
    // the board shows it and its texts; the quiz's board and page; the presentation and the
    // about page as shown.
    Worksheet pageSheet() const;

    // The quiz page's and the GRAFCET pages' controls are made when their page first becomes the
    // current one; this makes those of every page now, as a tool that reads them all needs.
    void makeAllPages();

signals:
    // Controls were added to a page: what prepares the window's controls prepares them too.
    void pageMade();

protected:
    void showEvent(QShowEvent *event) override;
    // About page, speed and settings (app/about.cpp).
    void closeEvent(QCloseEvent *event) override;

private:
    // The GRAFCET board, and the memo below its chart, made with GRAFCET n°1's page.
    Board *const m_board = new Board(this);
    TextMemo *Memocdc1 = nullptr;

    // Page control and pages; the page control takes the pages in createPages().
    QTabWidget *PageControl1 = nullptr;
    QWidget *const present = named(new QWidget, "present");
    QWidget *const type_info = named(new QWidget, "type_info");
    QWidget *const Lecture1 = named(new QWidget, "Lecture1");
    QWidget *const lecture2 = named(new QWidget, "lecture2");
    QWidget *const TabSheet1 = named(new QWidget, "TabSheet1");

    // The quiz on its page, and the run modes on the GRAFCET pages.
    Quiz *const m_quiz = new Quiz(*m_board, type_info, this);
    RunModes *const m_runModes = new RunModes(*m_board, Lecture1, lecture2, this);

    // GRAFCET pages, made on their first showing.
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
    void makePage(Page page);
    void createFirstGrafcetPage();
    void createSecondGrafcetPage();
    void createAboutPage();
    // Loads a teaching text; a file that cannot be read is reported and the memo keeps its text.
    static bool loadText(TextMemo *memo, const QString &fileName);

    int m_shownPage = -1;
    // The pupil's speed while an exercise's is lent to the bar.
    std::optional<int> m_ownSpeed;
};
