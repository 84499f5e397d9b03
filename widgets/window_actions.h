// Bringing a window to the pupil, and the window-wide shortcut actions that do it.
#pragma once

#include <string_view>

class QAction;
class QKeySequence;
class QObject;
class QString;
class QWidget;

// Shown, raised above the program's other windows and given the keyboard.
void bringForward(QWidget *window);

// A named action whose shortcut works in any window the action is added to.
QAction *windowAction(QObject *owner, std::string_view name, const QString &text, const QKeySequence &keys);
