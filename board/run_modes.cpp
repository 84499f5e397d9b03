// The two run modes of the GRAFCET pages: playing the inputs on the board, or piloting the
// mock-up; the GRAFCET timer; the board labels' press and release handlers.
#include "board/run_modes.h"

#include "board/board.h"
#include "board/slot_table.h"
#include "widgets/names.h"
#include "widgets/tag_label.h"
#include "widgets/toggle_group.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <string_view>

namespace {
// The pupil holds these inputs on the board; every other input switches at each press.
constexpr std::array<VariableName, 3> heldInputs = {"bp", "digic", "telec"};

// What a press on a board label plays.
struct PlayedLabel {
    int input = -1; // the variable's row order, -1 for a label that plays no input
    bool negated = false;
    bool held = false;
    // The first label of the same input and the same sense: its colour tells whether a press
    // switches the input on or off, whichever label of the family is pressed.
    int lead = -1;
};

constexpr std::array<PlayedLabel, Board::labelCount> playedLabels = [] {
    std::array<PlayedLabel, Board::labelCount> table{};
    for (int slot = 0; slot < int(boardSlots.size()); ++slot) {
        const BoardSlot &entry = boardSlots[slot];
        if (entry.input.empty())
            continue;
        const VariableName input = VariableName::at(VariableName::indexOf(entry.input));
        int lead = slot;
        for (int earlier = 0; earlier < slot; ++earlier) {
            if (boardSlots[earlier].input == entry.input && boardSlots[earlier].negated == entry.negated) {
                lead = earlier;
                break;
            }
        }
        table[slot] = {int(input.index()), entry.negated,
                       std::ranges::find(heldInputs, input) != heldInputs.end(), lead};
    }
    return table;
}();

// The label a tag names, when it plays an input; step numbers, OR signs (tag -1), actions and
// spare slots play none.
const PlayedLabel *playedLabel(int tag)
{
    if (tag < 0 || tag >= int(playedLabels.size()) || playedLabels[tag].input < 0)
        return nullptr;
    return &playedLabels[tag];
}

VariableName inputOf(const PlayedLabel &played)
{
    return VariableName::at(std::size_t(played.input));
}

constexpr std::string_view stopCaption = "Arrêter le système";
constexpr std::string_view pilotCaption = "Piloter la maquette";
constexpr int grafcetInterval = 1000;
} // namespace

RunModes::RunModes(Board &board, QWidget *firstPage, QWidget *secondPage, QObject *parent)
    : QObject(parent), m_board(board)
{
    sb2 = makeToggle(firstPage, "sb2", {8, 596, 233, 45}, toQString(RunModes::startCaption));
    sb3 = makeToggle(firstPage, "sb3", {440, 596, 221, 45}, toQString(pilotCaption));
    auto *firstModes = new ToggleGroup(this);
    firstModes->addButton(sb2);
    firstModes->addButton(sb3);
    connect(sb2, &QToolButton::clicked, this, &RunModes::sb2Click);
    connect(sb3, &QToolButton::clicked, this, &RunModes::sb3Click);
    // The two buttons hold the mode for both pages, whether a press or a routine sets them; both
    // down is only the group's passing state as it puts one of them up.
    for (QToolButton *mode : {sb2, sb3})
        connect(mode, &QToolButton::toggled, this, [this] {
            if (!(manualMode() && piloting()))
                emit runModeChanged(manualMode(), piloting());
        });

    SpeedButton2 =
        makeToggle(secondPage, "SpeedButton2", {8, 596, 233, 45}, toQString(RunModes::startCaption));
    SpeedButton3 = makeToggle(secondPage, "SpeedButton3", {432, 596, 221, 45}, toQString(pilotCaption));
    auto *secondModes = new ToggleGroup(this);
    secondModes->addButton(SpeedButton2);
    secondModes->addButton(SpeedButton3);
    connect(SpeedButton2, &QToolButton::clicked, this, &RunModes::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &RunModes::SpeedButton3Click);
    // GRAFCET n°2's buttons show the mode, whoever set it: a page change that ends it puts them
    // up too. Set from code, they run no handler.
    connect(sb2, &QToolButton::toggled, SpeedButton2, &QToolButton::setChecked);
    connect(sb3, &QToolButton::toggled, SpeedButton3, &QToolButton::setChecked);

    tg71 = named(new QTimer(this), "tg71");
    tg71->setInterval(grafcetInterval);
    connect(tg71, &QTimer::timeout, this, &RunModes::tick);
}

bool RunModes::manualMode() const
{
    return sb2->isChecked();
}

bool RunModes::piloting() const
{
    return sb3->isChecked();
}

void RunModes::showStartState()
{
    m_board.setActive(0, true);
    // Through the sensors, so that a faulty one reads as it does afterwards.
    const auto sense = [this](VariableName input, bool physical) {
        m_board.setInput(input, m_sensing ? m_sensing(input, physical) : physical);
    };
    sense("copt", false);
    sense("cpf", true);
}

void RunModes::sb2Click()
{
    if (sb2->isChecked()) {
        sb2->setText(toQString(stopCaption));
        emit manualModeChanged(true);
        showStartState();
        sb3->setChecked(false);
        // The chart moves only through the GRAFCET timer in this mode; a reset of the mock-up
        // may have stopped it.
        resumeEvolution();
    } else {
        sb2->setText(toQString(RunModes::startCaption));
        m_board.clearSteps();
        m_board.paintLabels(manualStopBlanks.first, manualStopBlanks.last, m_board.colour());
        emit manualModeChanged(false);
    }
}

void RunModes::sb3Click()
{
    raz2();
    m_board.clearSteps();
    m_board.paintLabels(pilotingBlanks.first, pilotingBlanks.last, m_board.colour());
    showStartState();

    if (sb3->isChecked()) {
        sb2->setChecked(false);
        tg71->start();
        emit pilotingChanged(true);
    } else {
        raz2();
        emit pilotingChanged(false);
    }
}

void RunModes::SpeedButton2Click()
{
    sb2->setChecked(SpeedButton2->isChecked());
    sb2Click();
}

void RunModes::SpeedButton3Click()
{
    sb3->setChecked(SpeedButton3->isChecked());
    sb3Click();
}

void RunModes::raz2()
{
    pauseEvolution();
    emit sceneResetWanted();
}

void RunModes::releaseButtons()
{
    sb2->setChecked(false);
    sb3->setChecked(false);
    sb2->setText(toQString(RunModes::startCaption));
}

void RunModes::leaveManualMode()
{
    sb2->setChecked(false);
    sb2Click();
}

void RunModes::tick()
{
    if (externallyHeld())
        return;
    m_board.evolve();
    m_board.commandOutputs();
}

void RunModes::pauseEvolution()
{
    tg71->stop();
}

void RunModes::resumeEvolution()
{
    if (!tg71->isActive() && !externallyHeld())
        tg71->start();
}

bool RunModes::evolutionRunning() const
{
    return tg71->isActive();
}

void RunModes::evolveNowIfWaiting()
{
    if (piloting() && m_board.isActive(2))
        tick();
}

void RunModes::senseInput(VariableName input, bool on, InputSource source)
{
    // On the quiz board the labels' colours are the pupil's answers, which no sensor may
    // overwrite: they are receptivities on a GRAFCET board only.
    bool colourLabels = false;
    switch (source) {
    case InputSource::Motion: colourLabels = piloting() && m_board.grafcetShown(); break;
    case InputSource::GateLeaving: colourLabels = m_board.grafcetShown(); break;
    case InputSource::PushButton: colourLabels = piloting() && m_board.grafcetShown(); break;
    case InputSource::Remote: colourLabels = m_board.grafcetShown(); break;
    case InputSource::GateMoving:
    case InputSource::Hand: break;
    }
    m_board.setInput(input, on, colourLabels);
}

void RunModes::labelPressed(TagLabel *label)
{
    if (!m_board.grafcetShown())
        return;
    const PlayedLabel *played = playedLabel(label->tag());

    if (manualMode() && played) {
        if (played->held) {
            m_board.setInput(inputOf(*played), true);
        } else {
            // What the pupil sees decides: a label in any colour but the panel's reads as true,
            // and the press then makes this sense false.
            const bool leadOff = m_board.label(played->lead)->color() == m_board.colour();
            m_board.setInput(inputOf(*played), leadOff != played->negated);
        }
    }

    if (piloting()) {
        if (played && played->held)
            m_board.setInput(inputOf(*played), true);
        // Any press while piloting runs one evolution pass at once, without waiting for the timer.
        m_board.evolve();
    }
}

void RunModes::labelReleased(TagLabel *label)
{
    if (!m_board.grafcetShown() || !(manualMode() || piloting()))
        return;
    const PlayedLabel *played = playedLabel(label->tag());
    if (played && played->held)
        m_board.setInput(inputOf(*played), false);
}

void RunModes::holdForExternalControl(const QString &hint)
{
    if (hint == m_externalHint)
        return;
    const bool holding = !hint.isEmpty();
    if (holding && !externallyHeld()) {
        const bool manual = manualMode();
        const bool pilot = piloting();
        for (QToolButton *mode : {sb2, sb3, SpeedButton2, SpeedButton3})
            mode->setChecked(false);
        if (manual)
            sb2Click();
        if (pilot)
            sb3Click();
        pauseEvolution();
    }
    m_externalHint = hint;
    // Between the two mode buttons of each chart page, where their captions leave room.
    const std::array<std::pair<QToolButton *, QToolButton *>, 2> pairs = {
        {{sb2, sb3}, {SpeedButton2, SpeedButton3}}};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        auto [left, right] = pairs[i];
        QLabel *&label = m_externalHints[i];
        if (!label && holding) {
            label = named(new QLabel(left->parentWidget()), i == 0 ? "commandeExterne1" : "commandeExterne2");
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignCenter);
            label->setGeometry(left->geometry().right() + 8, left->y(),
                               right->x() - left->geometry().right() - 16, left->height());
        }
        if (label) {
            label->setText(hint);
            label->setAccessibleName(hint);
            label->setVisible(holding);
        }
        for (QToolButton *mode : {left, right}) {
            mode->setEnabled(!holding);
            mode->setToolTip(hint);
        }
    }
}
