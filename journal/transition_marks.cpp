// The marks beside the transition bars, placed from the chart frames' bar tables.
#include "journal/transition_marks.h"

#include "board/board.h"
#include "board/chart_frames.h"
#include "journal/transitions.h"
#include "model/evolution_rules.h"
#include "widgets/shape.h"

#include <span>

namespace {
constexpr int markSize = 9;
// Between the mark's right edge and its bar's left end.
constexpr int markGap = 3;
constexpr QRgb amber = qRgb(255, 176, 0);
constexpr QRgb green = qRgb(0, 170, 0);
} // namespace

const std::vector<TransitionMarks::Mark> TransitionMarks::none;

TransitionMarks::TransitionMarks(Board &board) : m_board(board)
{
    setObjectName(QStringLiteral("reperes"));
    hide();
    board.addOverlay(this);
    const auto makeMarks = [this](std::vector<Mark> &marks, std::span<const TransitionBar> bars, int chart) {
        for (const TransitionBar &bar : bars) {
            auto *shape = new Shape(this);
            shape->setObjectName(QStringLiteral("repere%1_%2%3").arg(chart).arg(bar.from).arg(bar.to));
            shape->setGeometry(bar.left - markGap - markSize, bar.row - markSize / 2, markSize, markSize);
            shape->setAttribute(Qt::WA_TransparentForMouseEvents);
            shape->hide();
            marks.push_back({ruleJoining(bar.from, bar.to), shape});
        }
    };
    makeMarks(m_first, commonBars, 1);
    makeMarks(m_first, chart1Bars, 1);
    // The bars common to both charts get marks of their own on each, so that a change of chart
    // only swaps the lists shown.
    makeMarks(m_second, commonBars, 2);
    makeMarks(m_second, chart2Bars, 2);
}

const std::vector<TransitionMarks::Mark> &TransitionMarks::marksShown() const
{
    if (!m_board.chartFrameShown() || m_board.quizShown())
        return none;
    return m_board.kind() == Board::Kind::Second ? m_second : m_first;
}

void TransitionMarks::refresh()
{
    if (isHidden())
        return;
    const std::vector<Mark> &shown = marksShown();
    for (const std::vector<Mark> *marks : {&m_first, &m_second}) {
        for (const Mark &mark : *marks) {
            if (marks != &shown) {
                mark.shape->hide();
                continue;
            }
            const EvolutionRule &rule = evolutionRules[std::size_t(mark.rule)];
            const bool validated = m_board.isActive(rule.source);
            const TransitionState state =
                transitionState(validated, m_board.receptiveTerms(std::size_t(mark.rule)));
            mark.shape->setVisible(state != TransitionState::Waiting);
            if (state == TransitionState::Waiting)
                continue;
            // Told apart by shape too: a square while validated, a disc once it can fire.
            const bool firable = state == TransitionState::Firable;
            mark.shape->setKind(firable ? Shape::Kind::Circle : Shape::Kind::Rectangle);
            mark.shape->setBrushColor(firable ? green : amber);
            mark.shape->setPenColor(firable ? green : amber);
            const QString name =
                QStringLiteral("transition %1 → %2 %3")
                    .arg(rule.source)
                    .arg(rule.target)
                    .arg(firable ? QStringLiteral("franchissable") : QStringLiteral("validée"));
            if (mark.shape->accessibleName() != name)
                mark.shape->setAccessibleName(name);
        }
    }
}

void TransitionMarks::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh();
}
