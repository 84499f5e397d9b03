// A line of text highlighted for a moment.
#include "widgets/flash.h"

#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {
constexpr const char *flashTimerProperty = "flashTimer";
constexpr QRgb highlight = qRgb(255, 236, 140);
} // namespace

void flashHighlight(QWidget *line, int milliseconds)
{
    if (!line)
        return;
    // The property holds a timer only while the line is lit. Restarting it here keeps the palette
    // saved by the first flash, so the highlight is never saved as the look to restore.
    if (auto *timer = line->property(flashTimerProperty).value<QTimer *>()) {
        timer->start(milliseconds);
        return;
    }
    const QPalette before = line->palette();
    const bool filled = line->autoFillBackground();
    QPalette lit = before;
    lit.setColor(QPalette::Window, QColor(highlight));
    line->setPalette(lit);
    // A plain child widget doesn't paint its Window colour unless it fills its background.
    line->setAutoFillBackground(true);
    auto *timer = new QTimer(line);
    timer->setSingleShot(true);
    line->setProperty(flashTimerProperty, QVariant::fromValue(timer));
    QObject::connect(timer, &QTimer::timeout, line, [line, before, filled, timer] {
        line->setPalette(before);
        line->setAutoFillBackground(filled);
        // Cleared so that the next flash starts afresh instead of restarting a timer about to be
        // deleted.
        line->setProperty(flashTimerProperty, QVariant());
        timer->deleteLater();
    });
    timer->start(milliseconds);
}
