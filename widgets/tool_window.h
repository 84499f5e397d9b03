// A tool window: it stays on top, navy, with its own font, hides instead of ending the program,
// and places itself by the main window it follows each time it becomes the active window.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class ToolWindow : public QWidget {
    Q_OBJECT
public:
    // The window is top-level; mainWindow is the window it places itself by, which outlives it.
    explicit ToolWindow(QWidget *mainWindow);

    // Places the window by the main window; each window has its own rule.
    virtual void FormActivate() = 0;

protected:
    QWidget *mainWindow() const { return m_mainWindow; }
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

    QWidget *m_mainWindow;
    bool m_placed = false;
    bool m_ownFramed = false;
    bool m_mainFramed = false;
    QObject *m_watchedHandle = nullptr;
};
