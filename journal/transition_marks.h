// The marks beside the transition bars of the chart on the board: amber while a transition is
// validated, green while it can fire. Drawn over the chart frames, they change nothing the
// board or the chart reads.
#pragma once

#include <QWidget>
#include <vector>

class Board;
class Shape;

class TransitionMarks : public QWidget {
    Q_OBJECT
public:
    // Laid over the board's chart frames, hidden until shown.
    explicit TransitionMarks(Board &board);

    // The marks follow the board's steps and receptivities; nothing is read while hidden.
    void refresh();

    // The marks of the chart shown, by rule order, and the rule each one marks.
    struct Mark {
        int rule;
        Shape *shape;
    };
    const std::vector<Mark> &marksShown() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Board &m_board;
    std::vector<Mark> m_first;
    std::vector<Mark> m_second;
    static const std::vector<Mark> none;
};
