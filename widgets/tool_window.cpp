// The shared frame of the program's windows beside the main one, their placement by the outer
// edges of the windows once the window manager has given them their frames, and the helping
// windows' placer.
#include "widgets/tool_window.h"

#include "widgets/colors.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>

namespace {
constexpr int ownFontPixels = 11;

QMargins frameOf(const QWidget *window)
{
    // The window system's answer is fresher than the widget's copy, which is taken only when the
    // window moves or changes size.
    if (const QWindow *handle = window->windowHandle())
        return handle->frameMargins();
    return {};
}

// The controls a window shows, on the screen: its visible widgets that hold no other, and the
// pieces a widget paints itself (a scene's pieces, a grid's cells), which a screen reader reads
// as its children.
void addControls(const QWidget *widget, QList<QRect> &controls)
{
    bool holdsOthers = false;
    for (const QObject *child : widget->children()) {
        const auto *inner = qobject_cast<const QWidget *>(child);
        if (inner && !inner->isWindow() && inner->isVisible()) {
            holdsOthers = true;
            addControls(inner, controls);
        }
    }
    if (!holdsOthers && !widget->isWindow())
        controls.append(QRect(widget->mapToGlobal(QPoint()), widget->size()));
    QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(widget));
    for (int i = 0; readable && i < readable->childCount(); ++i) {
        QAccessibleInterface *piece = readable->child(i);
        if (piece && !(piece->object() && piece->object()->isWidgetType()) && !piece->state().invisible &&
            !piece->rect().isEmpty())
            controls.append(piece->rect());
    }
}
} // namespace

ToolPlacer::ToolPlacer(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

QMargins ToolPlacer::frame() const
{
    const QMargins own = frameOf(m_window);
    if (!own.isNull())
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != m_window && other->isVisible() && !frameOf(other).isNull())
            return frameOf(other);
    return {};
}

ToolPlaceInput ToolPlacer::input(QSize outerSize, QSize outerMinimum) const
{
    const QScreen *screen = m_window->screen();
    ToolPlaceInput in{screen ? screen->availableGeometry() : QRect(), outerSize, outerMinimum, {}, {}, {}};
    for (QWidget *other : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = other->windowType();
        if (other == m_window || !other->isVisible() || other->isModal() ||
            (type != Qt::Window && type != Qt::Dialog))
            continue;
        // Qt's own copy of the frame is taken only when the window moves or changes size.
        const QRect outer = other->geometry().marginsAdded(frameOf(other));
        in.windows.append(outer);
        if (other->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            in.above.append(outer);
        addControls(other, in.controls);
    }
    return in;
}

QRect ToolPlacer::rulePlace() const
{
    const QMargins margins = frame();
    const QSize wanted = m_wanted.isValid() ? m_wanted : m_window->size();
    const QSize minimum = m_window->minimumSizeHint().expandedTo(m_window->minimumSize()).boundedTo(wanted);
    return toolWindowPlace(input(wanted.grownBy(margins), minimum.grownBy(margins)));
}

void ToolPlacer::place()
{
    if (m_pupilPlaced || !m_window->isVisible())
        return;
    if (!m_wanted.isValid())
        m_wanted = m_window->size();
    const QRect outer = rulePlace();
    const QRect client = outer.marginsRemoved(frame());
    m_placedAt = outer.topLeft();
    m_placed = true;
    if (client != m_window->geometry())
        m_window->setGeometry(client);
}

bool ToolPlacer::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_window) {
        switch (type) {
        case QEvent::Show:
            // A new window handle is framed anew; an old one keeps its frame when shown again.
            if (m_handle != m_window->windowHandle() && m_window->windowHandle()) {
                m_handle = m_window->windowHandle();
                m_handle->installEventFilter(this);
                m_exposed = false;
            }
            place();
            break;
        case QEvent::Move:
            // Once shown and framed, a place other than the one asked for is someone else's choice.
            if (m_exposed && m_placed && m_window->isVisible() &&
                m_window->geometry().topLeft() - QPoint(frame().left(), frame().top()) != m_placedAt)
                m_pupilPlaced = true;
            break;
        default: break;
        }
    } else if (watched == m_handle && type == QEvent::Expose && !m_exposed &&
               static_cast<QWindow *>(m_handle)->isExposed()) {
        // Exposed means framed: the place asked for before is asked again with the real frame.
        m_exposed = true;
        place();
    }
    return QObject::eventFilter(watched, event);
}

ToolWindow::ToolWindow(QWidget *mainWindow, Kind kind, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow), m_kind(kind)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    // A helping window takes its turn among the others; the mock-up and the variables window are
    // the installation the pupil works on, and help is read over anything.
    if (kind != Kind::Tool)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    if (m_mainWindow)
        m_mainWindow->installEventFilter(this);
    if (kind == Kind::Tool)
        m_placer = new ToolPlacer(this);
    if (kind != Kind::Classic) {
        // The chart's time axis gains from a wide window.
        setWindowFlag(Qt::WindowMaximizeButtonHint);
        return;
    }
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(Colors::navy));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont ownFont(QStringLiteral("MS Sans Serif"));
    ownFont.setPixelSize(ownFontPixels);
    setFont(ownFont);
}

QMargins ToolWindow::ownFrame() const
{
    return frameOf(this);
}

void ToolWindow::FormActivate()
{
    if (m_placer)
        m_placer->place();
}

QSize ToolWindow::outerSize() const
{
    return size().grownBy(ownFrame());
}

void ToolWindow::moveOuter(QPoint outerTopLeft)
{
    const QMargins frame = ownFrame();
    const QPoint client = outerTopLeft + QPoint(frame.left(), frame.top());
    if (client != geometry().topLeft())
        setGeometry(QRect(client, size()));
}

void ToolWindow::showAt(const std::function<QPoint(QSize)> &placeFor)
{
    // A window already shown gets no activation from this: its place is simply set.
    m_givenPlace = isVisible() ? nullptr : placeFor;
    m_activeSinceGiven = false;
    show();
    m_placed = true;
    moveOuter(placeFor(outerSize()));
}

void ToolWindow::place()
{
    m_placed = true;
    if (m_givenPlace)
        moveOuter(m_givenPlace(outerSize()));
    else
        FormActivate();
}

void ToolWindow::placeAgainOnceFramed(bool &framed, const QWidget *window)
{
    // A window is framed once it moves or is shown with a frame: from then on its place and
    // its frame agree. The placement made before that is made again, once.
    if (framed || !window->windowHandle() || window->windowHandle()->frameMargins().isNull())
        return;
    framed = true;
    if (m_placed && isVisible())
        place();
}

bool ToolWindow::event(QEvent *event)
{
    // A helping window's placer does all its placing.
    if (m_kind == Kind::Tool)
        return QWidget::event(event);
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (m_kind == Kind::Classic)
            place();
        m_activeSinceGiven = m_givenPlace != nullptr;
        break;
    case QEvent::WindowDeactivate:
        if (m_activeSinceGiven)
            m_givenPlace = nullptr;
        break;
    case QEvent::Show:
        if (m_watchedHandle != windowHandle() && windowHandle()) {
            m_watchedHandle = windowHandle();
            m_watchedHandle->installEventFilter(this);
        }
        if (m_kind == Kind::Help && !m_helpPlaced) {
            m_helpPlaced = true;
            place();
        }
        break;
    case QEvent::Hide:
        m_placed = false;
        m_givenPlace = nullptr;
        break;
    case QEvent::Move:
    case QEvent::Resize: placeAgainOnceFramed(m_ownFramed, this); break;
    default: break;
    }
    return QWidget::event(event);
}

bool ToolWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_kind == Kind::Tool)
        return QWidget::eventFilter(watched, event);
    // The main window moves when it gets its frame (its place before that move does not
    // include the frame); this window is exposed once framed.
    const QEvent::Type type = event->type();
    if (watched == m_mainWindow && type == QEvent::Move)
        placeAgainOnceFramed(m_mainFramed, m_mainWindow);
    else if (watched == m_watchedHandle && type == QEvent::Expose)
        placeAgainOnceFramed(m_ownFramed, this);
    return QWidget::eventFilter(watched, event);
}
