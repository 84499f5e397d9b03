// Bringing a window to the pupil, and the window-wide shortcut actions that do it.
#include "widgets/window_actions.h"

#include "widgets/names.h"

#include <QAction>
#include <QWidget>

void bringForward(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

QAction *windowAction(QObject *owner, std::string_view name, const QString &text, const QKeySequence &keys)
{
    auto *action = named(new QAction(text, owner), name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}
