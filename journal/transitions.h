// The transitions of the chart a board shows, in words: their names, their receptivities as the
// board writes them, and what each one waits for. Derived from the board's tables.
#pragma once

#include "board/board.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TransitionRow {
    int rule;            // index into evolutionRules
    QString name;        // "2 → 3"
    QString receptivity; // "/copt + cpo", the terms in the board's left-to-right order
};

// The rows of the chart on a board of this kind, in the rules' order: GRAFCET n°2's eight, or
// the four GRAFCET n°1 shows (the quiz board draws GRAFCET n°1 too).
const std::vector<TransitionRow> &transitionRows(Board::Kind kind);

// The texts of a rule's receptivity terms whose bits are set (bit i for its i-th label), in the
// board's left-to-right order on a board of this kind.
QStringList receptivityTerms(int rule, int terms, Board::Kind kind = Board::Kind::First);

enum class TransitionState { Waiting, Validated, Firable };

constexpr TransitionState transitionState(bool validated, int terms)
{
    if (!validated)
        return TransitionState::Waiting;
    return terms ? TransitionState::Firable : TransitionState::Validated;
}

// "franchissable"; "validée, attend : cpf"; "attend : l'étape 3"; "attend : l'étape 3 et cpf".
// terms: the receptivity's true terms, bit i for the rule's i-th label.
QString transitionWords(int rule, bool validated, int terms);
