// The frame shared by the program's windows beside the main one: a window that hides instead of
// ending the program and places itself by the main window, again once the window manager has
// framed it. The mock-up and the variables window stay on top, are navy with their own font and
// place themselves at every activation; the helping windows (the timing chart, the evolution
// journal) keep the desktop's look, stay in the ordinary stacking and are placed by the one rule
// of widgets/placement.h as they are shown; the help window stays on top and is placed as it is
// first shown.
#pragma once

#include "widgets/placement.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>

// Places a helping window by toolWindowPlace() each time it is shown, again once the window
// manager has framed it, until the pupil (or the window manager) puts it elsewhere: from then on
// its place is theirs. The windows it stays beside are the program's other shown windows that
// have no placer; their controls are what a screen reader finds in them.
class ToolPlacer : public QObject {
    Q_OBJECT
public:
    explicit ToolPlacer(QWidget *window);

    // Places the window now, unless its place is the pupil's.
    void place();
    bool pupilPlaced() const { return m_pupilPlaced; }
    // Where the rule puts the window as the screen is now (outer rectangle).
    QRect rulePlace() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's frame; until the window manager has framed it, another window's stands for it.
    QMargins frame() const;
    // The rule's input as the screen is now, for a window of the given outer size and minimum.
    ToolPlaceInput input(QSize outerSize, QSize outerMinimum) const;

    QWidget *m_window;
    QObject *m_handle = nullptr;
    // The size it was made with; the rule may give it less where the room is short.
    QSize m_wanted;
    QPoint m_placedAt;
    bool m_placed = false;
    // Exposed once at least: framed, its frame known.
    bool m_exposed = false;
    bool m_pupilPlaced = false;
};

class ToolWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Classic, Tool, Help };
    // mainWindow is the window it places itself by, which outlives it; a parent, where given,
    // owns the window.
    explicit ToolWindow(QWidget *mainWindow, Kind kind = Kind::Classic, QWidget *parent = nullptr);

    // Places the window by the main window: the helping windows' shared rule, or a window's own.
    virtual void FormActivate();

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
    // The help window is placed as it is first shown, again once framed; then it stays where the
    // pupil puts it.
    bool m_helpPlaced = false;
    ToolPlacer *m_placer = nullptr;
    bool m_ownFramed = false;
    bool m_mainFramed = false;
    QObject *m_watchedHandle = nullptr;
};
