// The board labels' place in the keyboard's way through the main window, kept in step with the
// board shown and the run mode.
#include "app/board_keys.h"

#include "app/tform1.h"
#include "board/slot_table.h"
#include "widgets/panel.h"
#include "widgets/tag_label.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <array>

namespace {
// The quiz's categories, in the order of their tags, after the board's elements.
std::array<TagLabel *, 4> categoryLabels(const TForm1 &form)
{
    return form.quiz()->categoryLabels();
}

int slotOf(const TForm1 &form, const TagLabel *label)
{
    const auto &labels = form.board()->labels();
    const auto it = std::ranges::find(labels, label);
    return it == labels.end() ? -1 : int(it - labels.begin());
}
} // namespace

BoardKeys::BoardKeys(TForm1 *form) : QObject(form), m_form(form)
{
    // Every way the board or the mode changes: the page, and the four mode buttons; and the
    // quiz's categories made with their page.
    connect(form->pageControl(), &QTabWidget::currentChanged, this, &BoardKeys::refresh);
    connect(form, &TForm1::pageMade, this, &BoardKeys::refresh);
    for (QToolButton *mode : form->runModes()->modeButtons())
        connect(mode, &QToolButton::clicked, this, &BoardKeys::refresh);
    // The Tab key also asks first: a routine may have redrawn the board since.
    qApp->installEventFilter(this);
    refresh();
}

bool BoardKeys::takesFocus(const TForm1 &form, const TagLabel *label)
{
    const int slot = slotOf(form, label);
    if (slot < 0 || label->isHidden() || label->text().isEmpty())
        return false;
    const SlotRole role = boardSlots[std::size_t(slot)].role;
    if (form.quizBoardShown())
        return role != SlotRole::OrSign;
    return role == SlotRole::Receptivity && form.grafcetBoardShown() &&
           (form.manualMode() || form.piloting());
}

void BoardKeys::refresh()
{
    for (TagLabel *label : m_form->board()->labels()) {
        const Qt::FocusPolicy policy = takesFocus(*m_form, label) ? Qt::TabFocus : Qt::NoFocus;
        if (label->focusPolicy() != policy)
            label->setFocusPolicy(policy);
    }
    // Reading order: by line, then left to right, after the pages' own controls.
    std::array<TagLabel *, Board::labelCount> order = m_form->board()->labels();
    std::ranges::sort(order, [](const TagLabel *a, const TagLabel *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QWidget *previous = m_form->runModes()->modeButtons().back();
    for (TagLabel *label : order) {
        if (label->focusPolicy() == Qt::NoFocus)
            continue;
        QWidget::setTabOrder(previous, label);
        previous = label;
    }
    for (TagLabel *category : categoryLabels(*m_form)) {
        // Made with the quiz page.
        if (!category)
            continue;
        if (category->focusPolicy() != Qt::TabFocus)
            category->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(previous, category);
        previous = category;
    }
    QWidget::setTabOrder(previous, m_form->speedBar());

    auto *focused = qobject_cast<TagLabel *>(QApplication::focusWidget());
    if (focused && slotOf(*m_form, focused) >= 0 && focused->focusPolicy() == Qt::NoFocus)
        m_form->pageControl()->tabBar()->setFocus(Qt::OtherFocusReason);
}

bool BoardKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Seen once, at the focused control, before it moves the focus.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget() &&
        static_cast<QWidget *>(watched)->window() == m_form) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            refresh();
    }
    return false;
}
