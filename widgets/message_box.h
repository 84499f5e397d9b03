// The one way modal boxes are shown: information boxes with an OK button and the standard
// error box. Tests install a recorder that takes the text and answers at once.
#pragma once

#include <QString>
#include <functional>

namespace MessageBox {
enum class Kind { Information, Error };
using Recorder = std::function<void(Kind kind, const QString &text)>;

void information(const QString &text);
void error(const QString &text);

// With a recorder installed no box is shown; pass an empty one to show boxes again.
void setRecorder(Recorder recorder);
} // namespace MessageBox
