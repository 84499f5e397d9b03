// The one way modal boxes are shown: information boxes with an OK button, the standard error
// box, and yes-or-no questions. Tests install a recorder that takes the text and answers at once.
#pragma once

#include <QString>
#include <functional>

namespace MessageBox {
enum class Kind { Information, Error, Question };
using Recorder = std::function<void(Kind kind, const QString &text)>;

void information(const QString &text);
void error(const QString &text);
// "Oui" or "Non", "Non" the default: true for "Oui".
bool ask(const QString &text);

// With a recorder installed no box is shown; pass an empty one to show boxes again.
void setRecorder(Recorder recorder);
// What a question answers while a recorder is installed; "Oui" unless set.
void setAnswer(bool yes);
} // namespace MessageBox
