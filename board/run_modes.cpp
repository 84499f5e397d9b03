// The two run modes of the GRAFCET pages: playing the inputs on the board, or piloting the
// mock-up; the board labels' press and release handlers.
#include "app/tform1.h"

#include "board/slot_table.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/names.h"
#include "widgets/panel.h"
#include "widgets/placement.h"
#include "widgets/radio_group.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"

#include <QScreen>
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

constexpr std::array<PlayedLabel, TForm1::boardLabelCount> playedLabels = [] {
    std::array<PlayedLabel, TForm1::boardLabelCount> table{};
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
} // namespace

bool TForm1::manualMode() const
{
    return sb2->isChecked();
}

bool TForm1::piloting() const
{
    return sb3->isChecked();
}

void TForm1::showStartState()
{
    board->setActive(0, true);
    // At the start no vehicle cuts the beam and the gate is closed.
    colourInput("copt", false);
    colourInput("cpf", true);
}

QPoint TForm1::variablesWindowPlace(const QRect &main, const QRect &window, const QRect &available)
{
    // Below the main window, and lower again by the window's own height; the screen's edge
    // stops it first, so that the pupil can still see the variables.
    const QRect below(QPoint(main.left() + 1, main.top() + main.height() + window.height()), window.size());
    return placeInside(below, available);
}

void TForm1::sb2Click()
{
    if (sb2->isChecked()) {
        sb2->setText(toQString(stopCaption));
        fmaquette->stopMotion();
        showStartState();
        sb3->setChecked(false);
        fmaquette->showRemote(true);
        // The chart moves only through the GRAFCET timer in this mode; a reset of the mock-up
        // may have stopped it.
        resumeEvolution();
    } else {
        sb2->setText(toQString(startCaption));
        board->clearSteps();
        board->paintLabels(manualStopBlanks.first, manualStopBlanks.last, board->colour());
        fmaquette->showRemote(false);
    }
}

void TForm1::sb3Click()
{
    raz2();
    board->clearSteps();
    board->paintLabels(pilotingBlanks.first, pilotingBlanks.last, board->colour());
    showStartState();

    if (sb3->isChecked()) {
        sb2->setChecked(false);
        fmaquette->startPiloting();
        tg71->start();
        // The place holds through the activation that showing a hidden window brings.
        Finfo->showAt([this](QSize outerSize) {
            return variablesWindowPlace(frameGeometry(), QRect(QPoint(), outerSize),
                                        screen()->availableGeometry());
        });
        fmaquette->showRemote(true);
    } else {
        raz2();
        fmaquette->showRemote(false);
    }
}

void TForm1::SpeedButton2Click()
{
    sb2->setChecked(SpeedButton2->isChecked());
    sb2Click();
}

void TForm1::SpeedButton3Click()
{
    sb3->setChecked(SpeedButton3->isChecked());
    sb3Click();
}

void TForm1::raz2()
{
    pauseEvolution();
    fmaquette->resetScene();
}

void TForm1::pauseEvolution()
{
    tg71->stop();
}

void TForm1::resumeEvolution()
{
    if (!tg71->isActive())
        tg71->start();
}

bool TForm1::evolutionRunning() const
{
    return tg71->isActive();
}

void TForm1::evolveNowIfWaiting()
{
    if (piloting() && board->isActive(2))
        tg71Timer();
}

void TForm1::senseInput(VariableName input, bool on, InputSource source)
{
    // On the quiz board the labels' colours are the pupil's answers, which no sensor may
    // overwrite: they are receptivities on a GRAFCET board only.
    bool colourLabels = false;
    switch (source) {
    case InputSource::Motion: colourLabels = piloting() && board->grafcetShown(); break;
    case InputSource::GateLeaving: colourLabels = board->grafcetShown(); break;
    case InputSource::PushButton: colourLabels = piloting() && board->grafcetShown(); break;
    case InputSource::Remote: colourLabels = board->grafcetShown(); break;
    case InputSource::GateMoving:
    case InputSource::Hand: break;
    }
    board->setInput(input, on, colourLabels);
}

void TForm1::Label1MouseDown(TagLabel *label)
{
    if (!grafcetBoardShown())
        return;
    const PlayedLabel *played = playedLabel(label->tag());

    if (manualMode() && played) {
        if (played->held) {
            setInput(inputOf(*played), true);
        } else {
            // Any colour but the panel's counts as true: the press then makes this sense false.
            const bool leadOff = lab[played->lead]->color() == board->colour();
            setInput(inputOf(*played), leadOff != played->negated);
        }
    }

    if (piloting()) {
        if (played && played->held)
            setInput(inputOf(*played), true);
        // Any press while piloting runs one evolution pass at once, without waiting for the timer.
        g7_1();
    }
}

void TForm1::Label1MouseUp(TagLabel *label)
{
    if (!grafcetBoardShown() || !(manualMode() || piloting()))
        return;
    const PlayedLabel *played = playedLabel(label->tag());
    if (played && played->held)
        setInput(inputOf(*played), false);
}
