// A line of text highlighted for a moment, to draw the eye to what it says.
#pragma once

class QWidget;

// The widget's background turns pale yellow for the duration, then back to what it was; a flash
// while one lasts lengthens it.
void flashHighlight(QWidget *line, int milliseconds = 700);
