// Modal boxes, or the test recorder in their place.
#include "widgets/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace {
MessageBox::Recorder &recorder()
{
    static MessageBox::Recorder instance;
    return instance;
}

bool &recordedAnswer()
{
    static bool yes = true;
    return yes;
}

// Over the program's other windows: a modal box under them would look like a freeze.
void prepare(QMessageBox &box)
{
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The texts quote files and the system: a value that looks like markup shows as it is.
    box.setTextFormat(Qt::PlainText);
}

void show(MessageBox::Kind kind, const QString &text)
{
    if (recorder()) {
        recorder()(kind, text);
        return;
    }
    QMessageBox box(kind == MessageBox::Kind::Error ? QMessageBox::Critical : QMessageBox::Information,
                    QApplication::applicationName(), text, QMessageBox::Ok, QApplication::activeWindow());
    prepare(box);
    box.exec();
}
} // namespace

void MessageBox::information(const QString &text)
{
    show(Kind::Information, text);
}
void MessageBox::error(const QString &text)
{
    show(Kind::Error, text);
}
void MessageBox::setRecorder(Recorder r)
{
    recorder() = std::move(r);
}

bool MessageBox::ask(const QString &text)
{
    if (recorder()) {
        recorder()(Kind::Question, text);
        return recordedAnswer();
    }
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    prepare(box);
    return box.exec() == QMessageBox::Yes;
}

void MessageBox::setAnswer(bool yes)
{
    recordedAnswer() = yes;
}
