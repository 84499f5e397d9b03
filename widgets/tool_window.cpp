// The shared frame of the mock-up and the variables window, and their placement by the outer
// edges of the windows once the window manager has given them their frames.
#include "widgets/tool_window.h"

#include "widgets/colors.h"

#include <QEvent>
#include <QWindow>

namespace {
constexpr int ownFontPixels = 11;
}

ToolWindow::ToolWindow(QWidget *mainWindow, Kind kind, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint),
      m_mainWindow(mainWindow), m_kind(kind)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    if (m_mainWindow)
        m_mainWindow->installEventFilter(this);
    if (kind == Kind::Chart) {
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
    // The window system's answer is fresher than the widget's copy, which is taken only when the
    // window moves or changes size.
    if (const QWindow *handle = windowHandle())
        return handle->frameMargins();
    return {};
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
        if (m_kind == Kind::Chart && !m_chartPlaced) {
            m_chartPlaced = true;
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
    // The main window moves when it gets its frame (its place before that move does not
    // include the frame); this window is exposed once framed.
    const QEvent::Type type = event->type();
    if (watched == m_mainWindow && type == QEvent::Move)
        placeAgainOnceFramed(m_mainFramed, m_mainWindow);
    else if (watched == m_watchedHandle && type == QEvent::Expose)
        placeAgainOnceFramed(m_ownFramed, this);
    return QWidget::eventFilter(watched, event);
}
