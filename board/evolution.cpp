// The chart's evolution and the commands of its active steps, as the chart model runs them.
#include "board/board.h"

int Board::receptiveTerms(std::size_t rule) const
{
    return ::receptiveTerms(m_chart->state(), rule);
}

void Board::evolve()
{
    m_chart->evolve();
}

void Board::commandOutputs()
{
    m_chart->commandOutputs();
}
