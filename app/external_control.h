// A real controller commands the installation over Modbus TCP: the command line's option, the
// link wired to the chart, the mock-up, the variables, the faults and the session, and the action
// "Commande externe (Modbus TCP)…" that opens its window.
#pragma once

#include "link/controller_link.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <string_view>

class Faults;
class ModbusListener;
class QAction;
class Session;
class TFinfo;
class Tfmaquette;
class TForm1;
class TFmodbus;
class ExternalControl;

extern ExternalControl *externalControl;

// What the command line asks of the link: nothing, to listen, or a text to print and an exit code.
struct ModbusOption {
    bool wanted = false;
    QString address;
    quint16 port = 0;
    bool quit = false;
    int exitCode = 0;
    QString error; // for standard error
};

// Reads --modbus (127.0.0.1, port 1502) and --modbus=ADRESSE:PORT; arguments[0] is the program.
ModbusOption parseModbusArguments(const QStringList &arguments);

class ExternalControl : public QObject {
    Q_OBJECT
public:
    static constexpr std::string_view defaultAddress = "127.0.0.1";
    static constexpr quint16 defaultPort = 1502;
    // A client that leaves more answers than this unread is closed.
    static constexpr qint64 maxUnread = 64 * 1024;

    ExternalControl(TForm1 &main, Tfmaquette &mockup, TFinfo &variables, Faults &faults, Session &session);
    ~ExternalControl() override;

    // Listens and hands the installation to the controller: empty when it listens, a French
    // message otherwise, and then nothing has changed.
    QString start(const QString &address, quint16 port);
    // Every client disconnected, the outputs off, the chart given back.
    void stop();
    bool running() const { return m_listener != nullptr; }
    QString address() const { return m_address; }
    quint16 port() const { return m_port; }
    // "Commande externe : 127.0.0.1:1502 — 1 client connecté"
    QString hint() const;

    ControllerLink &link() const { return *m_link; }
    // Where the Modbus module is looked for (by default beside the program, then installed).
    void useModuleFolders(const QStringList &folders) { m_moduleFolders = folders; }

    // The pages hide the mock-up as they change; while a controller commands, the pupil keeps
    // the installation and its remote in view.
    void pageChanged();
    // A repaired motor obeys the command that stands, as it obeys the chart's next tick.
    void motorWorksChanged();

    // "Commande externe (Modbus TCP)…", Ctrl+M: shows the window over the others, made the first
    // time.
    void aModbusTrigger();

    QAction *aModbus = nullptr;
    // Null until first shown.
    TFmodbus *window = nullptr;

signals:
    // Started or stopped, or its client count changed: the hint changed.
    void hintChanged(const QString &hint);

private:
    void connectLink();
    void commandMotor();
    // The status line's notice: the link's news, or the faults' notice when it has none.
    void showNotice(const QString &news);

    TForm1 &m_main;
    Tfmaquette &m_mockup;
    TFinfo &m_variables;
    Faults &m_faults;
    Session &m_session;
    ControllerLink *m_link = nullptr;
    std::unique_ptr<ModbusListener> m_listener;
    QStringList m_moduleFolders;
    QString m_address;
    quint16 m_port = 0;
    bool m_stopping = false;
};
