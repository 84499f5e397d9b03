// The shared test fixture.
#include "fixture.h"

#include "app/program.h"
#include "app/tform1.h"
#include "model/session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <cmath>

// Runs the whole program inside a test. start() copies the teaching texts into a temporary folder,
// makes that the current directory, diverts the message boxes and creates the windows; stop()
// takes these down again. The other methods serve a test, most of them between those two calls.
void Fixture::setUpApplication()
{
    ::setUpApplication();
}

// A failed QVERIFY leaves this method only: the windows are then not made, and the caller goes on.
void Fixture::start(const QList<Fault> &exercise)
{
    m_previousDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QDir texts(QStringLiteral(PORTAIL_TEXTS_DIR));
    for (const QString &name : texts.entryList({QStringLiteral("*.txt")}, QDir::Files))
        QVERIFY(QFile::copy(texts.filePath(name), m_dir->filePath(name)));
    QDir::setCurrent(m_dir->path());

    m_boxes.clear();
    // The recorder holds this fixture's address, so stop() has to take it away again.
    MessageBox::setRecorder([this](MessageBox::Kind kind, const QString &text) {
        m_boxes.append({kind, text});
    });
    createWindows(exercise);
    Form1->show();
    QCoreApplication::processEvents();
}

void Fixture::stop()
{
    // The windows go while recorder and folder still stand; the current directory moves back
    // before reset() deletes the folder.
    destroyWindows();
    MessageBox::setRecorder({});
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

QString Fixture::workDir() const
{
    return m_dir ? m_dir->path() : QString();
}

QString Fixture::textPath(const QString &fileName) const
{
    return QDir(workDir()).filePath(fileName);
}

void Fixture::writeText(const QString &fileName, const QByteArray &bytes) const
{
    QFile file(textPath(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

void Fixture::removeText(const QString &fileName) const
{
    QFile::remove(textPath(fileName));
}

double Fixture::contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb colour) {
        const auto linear = [](int channel) {
            const double c = channel / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
               0.0722 * linear(qBlue(colour));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the arguments' order does not matter: white and black
    // give 1.05 / 0.05 = 21, equal colours 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Session &Fixture::session()
{
    auto *session = Form1->findChild<Session *>(QStringLiteral("session"), Qt::FindDirectChildrenOnly);
    Q_ASSERT(session);
    return *session;
}

void Fixture::saveShot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("PORTAIL_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
