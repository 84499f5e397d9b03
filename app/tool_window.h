// The frame shared by the mock-up and the variables window: a window that stays on top, navy,
// with its own font, that hides instead of ending the program, and that places itself by the
// main window each time it becomes the active window.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class ToolWindow : public QWidget {
    Q_OBJECT
public:
    explicit ToolWindow(QWidget *parent = nullptr);

    // Places the window by the main window; each window has its own rule.
    virtual void FormActivate() = 0;

protected:
    // This window's size with its frame, as far as the frame is known.
    QSize outerSize() const;
    // Moves the window's outer top-left corner to the given point.
    void moveOuter(QPoint outerTopLeft);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMargins ownFrame() const;
    // The frames are known only once the window manager has framed the windows, which may come
    // after the activation that placed this one.
    void placeAgainOnceFramed(bool &framed, const QWidget *window);
    void place();

    bool m_placed = false;
    bool m_ownFramed = false;
    bool m_mainFramed = false;
    QObject *m_watchedHandle = nullptr;
};
