// The shared test fixture: starts the program exactly as main() does, in a working folder of
// its own holding copies of the shipped teaching texts, records the modal boxes instead of
// showing them, and ends the program after each test.
#pragma once

#include <QList>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QRgb>
#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <sys/resource.h>

#include "mockup/tfmaquette.h"
#include "widgets/message_box.h"

// Faults of the installation (app/faults.h).
enum class Fault;
class Session;

class QWidget;

// Counts a widget's paint events and gathers the areas they paint.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QObject *widget) { widget->installEventFilter(this); }
    int paints = 0;
    QRegion painted;
    void clear()
    {
        paints = 0;
        painted = QRegion();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent *>(event)->region();
        }
        return false;
    }
};

struct RecordedBox {
    MessageBox::Kind kind;
    QString text;
};

class Fixture {
public:
    // Call from initTestCase(): the application's fonts and look, once per test program.
    static void setUpApplication();

    // Call from init() and cleanup(). Faults given start an exercise, as the command line does.
    void start(const QList<Fault> &exercise = {});
    void stop();

    // The working folder of the running program, where the teaching texts lie.
    QString workDir() const;
    QString textPath(const QString &fileName) const;
    void writeText(const QString &fileName, const QByteArray &bytes) const;
    void removeText(const QString &fileName) const;

    // The running program's one session: tests inject its clock.
    static Session &session();

    const QList<RecordedBox> &boxes() const { return m_boxes; }
    void clearBoxes() { m_boxes.clear(); }

    // Saves a PNG of the widget into $PORTAIL_SHOTS (when set) as <name>.png.
    static void saveShot(QWidget *widget, const QString &name);
    // The contrast ratio of two colours, as accessibility guidelines reckon it (1 to 21).
    static double contrast(QRgb a, QRgb b);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
    QList<RecordedBox> m_boxes;
};

// Lowers the process's file size limit to nothing for the scope: a file can still be created,
// but any byte written to it fails, as on a full disk.
class NoRoomForWrites {
public:
    NoRoomForWrites()
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = m_old;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomForWrites()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    NoRoomForWrites(const NoRoomForWrites &) = delete;
    NoRoomForWrites &operator=(const NoRoomForWrites &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// The mock-up's installation as edit changes it, every piece then placed as the state says.
template <typename Edit> void editInstallation(Tfmaquette *mockup, Edit &&edit)
{
    InstallationState state = mockup->installation();
    edit(state);
    mockup->place(state);
}
