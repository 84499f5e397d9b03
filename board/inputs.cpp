// The board labels that carry each input, read from the slot table, and the one way an input
// changes: its labels recoloured, then its variable written.
#include "board/board.h"

#include "board/slot_table.h"
#include "variables/tfinfo.h"
#include "widgets/colors.h"
#include "widgets/panel.h"
#include "widgets/tag_label.h"

namespace {
struct InputLabel {
    int slot;
    bool negated; // true while the input is off ("/copt")
};

// Up to five labels stand for one input (copt: 15 and 20, and 17, 22 and 23 negated).
struct InputLabels {
    std::array<InputLabel, 5> labels{};
    int count = 0;
};

constexpr std::array<InputLabels, variableNames.size()> inputLabels = [] {
    std::array<InputLabels, variableNames.size()> table{};
    for (int slot = 0; slot < int(boardSlots.size()); ++slot) {
        const BoardSlot &entry = boardSlots[slot];
        if (entry.input.empty())
            continue;
        InputLabels &labels = table[VariableName::indexOf(entry.input)];
        labels.labels[labels.count++] = {slot, entry.negated};
    }
    return table;
}();
} // namespace

void Board::colourInput(VariableName input, bool on)
{
    const QRgb off = pa_g->color();
    const InputLabels &labels = inputLabels[input.index()];
    for (int i = 0; i < labels.count; ++i) {
        const InputLabel &label = labels.labels[i];
        paintReceptivity(label.slot, on != label.negated, off);
    }
}

void Board::setInput(VariableName input, bool on, bool colourLabels)
{
    if (colourLabels)
        colourInput(input, on);
    m_variables->setVariable(input, on);
}
