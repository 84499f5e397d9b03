// The frame shared by the program's windows beside the main one: a window that stays on top,
// that hides instead of ending the program, and that places itself by the main window when it
// becomes the active window, again once the window manager has framed it. The mock-up and the
// variables window are navy with their own font and place themselves at every activation; the
// timing chart and the evolution journal keep the desktop's look and are placed as they are
// first shown.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>

class ToolWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Classic, Chart };
    // mainWindow is the window it places itself by, which outlives it; a parent, where given,
    // owns the window.
    explicit ToolWindow(QWidget *mainWindow, Kind kind = Kind::Classic, QWidget *parent = nullptr);

    // Places the window by the main window; each window has its own rule.
    virtual void FormActivate() = 0;

    // Shows the window with its outer top-left corner where the rule given puts it for the
    // window's outer size. The place holds through the activation and the framing that this
    // showing brings; the next activation after the window has lost the focus uses its own rule.
    void showAt(const std::function<QPoint(QSize outerSize)> &placeFor);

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
    Kind m_kind;
    std::function<QPoint(QSize)> m_givenPlace;
    bool m_activeSinceGiven = false;
    bool m_placed = false;
    // A chart is placed as it is first shown, again once framed; then it stays where the pupil
    // puts it.
    bool m_chartPlaced = false;
    bool m_ownFramed = false;
    bool m_mainFramed = false;
    QObject *m_watchedHandle = nullptr;
};
