// The GRAFCET board on the main window's left panel: its labels, step markers, outline shapes
// and chart frames; the evolution rules, the outputs of the active steps, and the one routine
// through which an input changes. The chart's state is the chart model's: a marker shows because
// its step is active, a label is lime because its receptivity is true.
#pragma once

#include "model/chart.h"
#include "model/elements.h"
#include "widgets/colors.h"

#include <QObject>
#include <QPoint>
#include <QRgb>
#include <array>
#include <functional>

class Panel;
class Picture;
class QWidget;
class Shape;
class TagLabel;
class TFinfo;

class Board : public QObject {
    Q_OBJECT
public:
    static constexpr int labelCount = 36;
    static constexpr int markerCount = 11;
    // Markers 0 to 5 stand for the chart's steps; the others are never shown.
    static constexpr int stepCount = 6;

    // The board the panel shows, told by the panel's colour alone (the page signal). White is
    // GRAFCET n°1's and also the blank board of the presentation page: every routine treats
    // them alike.
    enum class Kind { Quiz, First, Second };
    static constexpr QRgb colourOf(Kind kind);

    // Creates the panel in the window, with the chart frames and the outline shapes (hidden).
    explicit Board(QWidget *window);

    // The variables window that holds the inputs and outputs; set once, before any input changes.
    void useStore(TFinfo *variables) { m_variables = variables; }

    Panel *panel() const { return pa_g; }
    TagLabel *label(int slot) const { return lab[std::size_t(slot)]; }
    const std::array<TagLabel *, labelCount> &labels() const { return lab; }
    const std::array<Shape *, markerCount> &markers() const { return jeton; }

    // The page signal, and the panel painted for a kind of board.
    Kind kind() const;
    bool quizShown() const { return kind() == Kind::Quiz; }
    bool grafcetShown() const { return kind() != Kind::Quiz; }
    void paint(Kind kind);
    QRgb colour() const;

    // Drawing: the labels and markers created (creedyn), the labels' texts emptied (razg7),
    // the chart of the panel's board drawn (dessin1) and erased (effdessin1).
    void createLabels();
    void clearTexts();
    void draw();
    void erase();
    // Every label emptied and given the panel's colour, then lifted above the panel's top edge
    // until the drawing places it.
    void blankLabels();
    void liftLabels();
    // Labels first to last (slots, inclusive) given a colour.
    void paintLabels(int first, int last, QRgb colour);
    // The chart frames of GRAFCET n°1 and n°2 shown or hidden.
    void showFrames(bool first, bool second);
    // Whether a chart frame (GRAFCET n°1's or n°2's) is shown: the board runs a chart.
    bool chartFrameShown() const;
    // Where the chart frames' top-left corner sits on the panel.
    static constexpr QPoint chartFrameOrigin{1, 1};
    // A widget drawn over the chart frames and under the labels, covering the frames; the
    // board's own elements and state stay as they are.
    void addOverlay(QWidget *overlay);
    // The outline shapes' cursor: the help cursor while the quiz's "?" is down.
    void setOutlineCursor(Qt::CursorShape cursor);
    // Which mouse event of an outline shape (0 for Shape1) tells the quiz it was hit; its tag
    // names the element (10 initial step, 11 step, 12 transition, 13 link, 14 action).
    enum class Hit { None, Press, Release };
    static Hit outlineHit(int index);
    Shape *outlineShape(int index) const { return outline[std::size_t(index)]; }
    static constexpr int outlineCount = 16;

    // A receptivity's truth in the chart model, which its label mirrors.
    bool isReceptive(int slot) const { return m_chart->isReceptive(slot); }

    // Steps: the only place that makes a step active or inactive; its marker follows.
    bool isActive(int step) const;
    // The active steps, bit k for step k.
    std::uint8_t activeSteps() const { return m_chart->state().steps; }
    void setActive(int step, bool active);
    // Steps 0 to 5 made inactive.
    void clearSteps();

    // The input's labels made lime where they read true for the state (its negated labels where
    // it is off), the others given the panel's colour.
    void colourInput(VariableName input, bool on);
    // The one input routine: the labels coloured when asked, then the variable written.
    void setInput(VariableName input, bool on, bool colourLabels = true);

    // What the board shows, to show another instant and come back to it exactly: the chart's
    // state and every label's colour.
    struct View {
        ChartState chart;
        std::array<QRgb, labelCount> colours{};
        bool operator==(const View &) const = default;
    };
    View view() const;
    void showView(const View &view);
    // An instant of the session: these steps active (bit k for step k), each input's labels
    // coloured as its value.
    void showInstant(std::uint8_t steps, const std::function<bool(VariableName input)> &inputOn);

    // One evolution pass over the eight rules (g7_1).
    void evolve();
    // Which terms of a rule's receptivity (bit i for its i-th label) are true now; the rule
    // is an index into evolutionRules (model/evolution_rules.h).
    int receptiveTerms(std::size_t rule) const;
    // The commands of the active steps: motor, warning light, then "Ouvrir" and "Fermer".
    void commandOutputs();

signals:
    // A step became active or inactive, as the chart model tells it; steps 0 to 5 only.
    void stepChanged(int step, bool active);
    // A receptivity (slot of the slot table) became true, its label lime, or false.
    void receptivityChanged(int slot, bool on);
    // A rule fired during an evolution pass: its markers have moved, the next rule is not read yet.
    void transitionFired(int from, int to);
    // An evolution pass ended, whether or not a rule fired; its transitionFired came before.
    void passEnded();
    // The board shows another chart: the panel's colour (the page signal) or the chart frames
    // shown changed.
    void chartChanged();
    // What the active steps command the gate's motor: -1 open, 1 close, 0 stop. Emitted for
    // each step that commands it, in the order the steps are read; the last one stands.
    void motorCommanded(int direction);
    // Whether the active steps command the warning light (step 3, as the gate closes); emitted
    // as motorCommanded is.
    void warningCommanded(bool on);

private:
    void createArt();
    // The markers and the receptivity labels follow the chart model's changes.
    void mirrorChart();
    // A receptivity's label lime while true; otherwise the colour it is given.
    void paintReceptivity(int slot, bool on, QRgb offColour);

    Panel *pa_g = nullptr;
    std::array<TagLabel *, labelCount> lab{};
    std::array<Shape *, markerCount> jeton{};
    // Shape1 to Shape16: the outline shapes that draw GRAFCET n°1 on the quiz page.
    std::array<Shape *, outlineCount> outline{};
    Picture *Image2 = nullptr;
    Picture *Image3 = nullptr;
    Picture *Image4 = nullptr;
    TFinfo *m_variables = nullptr;
    ChartModel *const m_chart = new ChartModel(this);
};

constexpr QRgb Board::colourOf(Kind kind)
{
    switch (kind) {
    case Kind::Quiz: return Colors::lightGreen;
    case Kind::First: return Colors::white;
    case Kind::Second: break;
    }
    return Colors::lightCyan;
}
