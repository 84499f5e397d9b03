// The keys of the windows that no single control owns: page changes, the shortcuts window, the
// next window, the chart's zoom; and the board's and the mock-up's keys.
#pragma once

class QWidget;

// Call once the four windows exist, after their tab order is set.
void setUpKeyboard();

// F1, F6, Ctrl+T, Ctrl+J, F9, F10 and the exercises' keys on a window of the program.
void addWindowKeys(QWidget *window);

// The program's next visible window after the given one, in the order main window, mock-up,
// variables, timing chart, evolution journal, shortcuts; the given one when it is the only one shown.
QWidget *nextProgramWindow(QWidget *from);
