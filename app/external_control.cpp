// The controller's link wired to the program: the coils become the mock-up's motor and warning
// light and the variables Ouvrir, Fermer and Avertir; the discrete inputs are what the variables
// window shows, so a faulty sensor lies to the controller as it lies to the chart.
#include "app/external_control.h"

#include "app/faults.h"
#include "app/modbus_window.h"
#include "app/tform1.h"
#include "link/modbus_module.h"
#include "mockup/tfmaquette.h"
#include "model/session.h"
#include "variables/tfinfo.h"
#include "widgets/names.h"
#include "widgets/window_actions.h"

#include <QAction>
#include <QTabWidget>
#include <QTableWidget>

// Lets a Modbus controller command the mock-up. parseModbusArguments() turns the command line into
// a request; start() loads the module, opens the listener and sets the motor, the light and the
// coil variables to rest. The listener's handlers pass what clients send to m_link, whose signals
// then move the mock-up, set the variables and show notices, while m_link reads the sensors back
// through two callbacks. stop() undoes this in an order that keeps a wanted end from being told as
// a lost link.
ExternalControl *externalControl = nullptr;

namespace {
constexpr std::string_view option = "--modbus";
constexpr std::string_view contradictionNotice = "Commande contradictoire : Ouvrir et Fermer";
constexpr std::string_view linkLostNotice = "Liaison perdue avec l'automate";

// Makes the request that ends the program: the quit flag, exit code 2 and the reason followed by a
// correct example.
ModbusOption refuse(const QString &why)
{
    ModbusOption request;
    request.quit = true;
    request.exitCode = 2;
    request.error = QStringLiteral("portail : %1\nÉcrire par exemple --modbus=127.0.0.1:1502.\n").arg(why);
    return request;
}

// The rows of the variables a controller commands, for the session's record.
constexpr quint16 coilRows = [] {
    quint16 rows = 0;
    // Sets one bit per coil at its variable's index: index 3 gives bit 3, the value 8. The mask
    // has 16 bits, so an index has to stay below 16.
    for (VariableName coil : RegisterMap::coils)
        rows |= quint16(1u << coil.index());
    return rows;
}();
} // namespace

ModbusOption parseModbusArguments(const QStringList &arguments)
{
    ModbusOption request;
    const QString optionText = toQString(option);
    // Starts at 1 because argument 0 is the program itself. Unknown arguments are skipped, a later
    // --modbus replaces an earlier one, and a malformed one ends the reading at once.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == optionText) {
            request.wanted = true;
            request.address = toQString(ExternalControl::defaultAddress);
            request.port = ExternalControl::defaultPort;
        } else if (argument.startsWith(optionText + QLatin1Char('='))) {
            const QString value = argument.mid(optionText.size() + 1);
            // The last colon is the one before the port, since an IPv6 address has colons of its
            // own: "[::1]:1502" splits into "[::1]" and "1502".
            const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
            // Refuses a missing colon (-1) as well as an empty address such as ":1502" (0).
            if (colon <= 0)
                return refuse(
                    QStringLiteral("l'option --modbus attend ADRESSE:PORT, pas « %1 ».").arg(value));
            bool number = false;
            const uint port = value.mid(colon + 1).toUInt(&number);
            // The range is checked before the cast to 16 bits, which would turn 70000 into 4464.
            // An empty port fails as not being a number.
            if (!number || port == 0 || port > 65535)
                return refuse(
                    QStringLiteral("port invalide : « %1 » (de 1 à 65535).").arg(value.mid(colon + 1)));
            QString address = value.left(colon);
            // An IPv6 address is written in brackets before its port.
            if (address.startsWith(QLatin1Char('[')) && address.endsWith(QLatin1Char(']')))
                address = address.mid(1, address.size() - 2);
            request.wanted = true;
            request.address = address;
            request.port = quint16(port);
        }
    }
    return request;
}

ExternalControl::ExternalControl(TForm1 &main, Tfmaquette &mockup, TFinfo &variables, Faults &faults,
                                 Session &session)
    : QObject(&main), m_main(main), m_mockup(mockup), m_variables(variables), m_faults(faults),
      m_session(session), m_moduleFolders(ModbusModule::defaultFolders())
{
    externalControl = this;
    // The link reads its inputs through these callbacks when it needs them. An input is on only
    // when the variables window holds the text "1"; anything else counts as off.
    m_link = new ControllerLink(
        {.input = [this](VariableName input) { return m_variables.variable(input) == QLatin1String("1"); },
         .opening = [this] { return m_mockup.gateOpening(); }},
        this);
    connectLink();

    aModbus = windowAction(this, "aModbus", QStringLiteral("Commande externe (Modbus TCP)…"),
                           QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(aModbus, &QAction::triggered, this, &ExternalControl::aModbusTrigger);
    main.addAction(aModbus);
    mockup.addMenuAction(aModbus);
    // Beside "Chronogramme…" and "Journal d'évolution…" in the variables window's context menu.
    for (QWidget *target : std::initializer_list<QWidget *>{&variables, variables.grid()}) {
        target->addAction(aModbus);
        target->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

void ExternalControl::pageChanged()
{
    if (!running())
        return;
    m_mockup.show();
    m_mockup.showRemote(true);
}

// commandMotor() drives nothing while the motor is broken, so the controller's standing command is
// applied again when that state changes.
void ExternalControl::motorWorksChanged()
{
    if (running())
        commandMotor();
}

ExternalControl::~ExternalControl()
{
    // Stops first, while the link and the windows that stop() uses can still be reached.
    stop();
    externalControl = nullptr;
}

void ExternalControl::connectLink()
{
    connect(m_link, &ControllerLink::coilChanged, this, [this](RegisterMap::Coil coil, bool on) {
        m_variables.setVariable(RegisterMap::coils[coil], on);
        // Only the warning light follows its coil directly; the motor waits for
        // motorCommandChanged, where the link has already worked out one direction.
        if (coil == RegisterMap::Avertir)
            m_mockup.holdWarningLight(on);
    });
    connect(m_link, &ControllerLink::motorCommandChanged, this, &ExternalControl::commandMotor);
    connect(m_link, &ControllerLink::contradictionChanged, this, [this](bool on) {
        // Only the start of a contradiction is recorded; its end just clears the notice.
        if (on)
            m_session.action(Change::Action::Contradiction);
        showNotice(on ? toQString(contradictionNotice) : QString());
    });
    connect(m_link, &ControllerLink::linkLost, this, [this] {
        if (m_stopping)
            return;
        m_session.action(Change::Action::LinkLost);
        showNotice(toQString(linkLostNotice));
    });
    connect(m_link, &ControllerLink::clientCountChanged, this, [this] {
        if (!running())
            return;
        m_main.runModes()->holdForExternalControl(hint());
        emit hintChanged(hint());
    });
}

void ExternalControl::commandMotor()
{
    const int direction = m_link->motorCommand();
    // A stop always goes through, even with a broken motor; only a movement depends on
    // motorWorks().
    if (direction == 0)
        m_mockup.stopMotor();
    else if (m_faults.motorWorks())
        m_mockup.driveMotor(direction);
}

void ExternalControl::showNotice(const QString &news)
{
    // Without news the status goes back to the faults' notice instead of going blank.
    m_mockup.setStatusNotice(news.isEmpty() ? m_faults.notice() : news);
}

// Returns an empty text on success, otherwise the reason. Everything that can fail comes before
// the first change to the mock-up, the variables or the session.
QString ExternalControl::start(const QString &address, quint16 port)
{
    if (running())
        return QStringLiteral("La commande externe est déjà en marche sur %1.").arg(hint());
    const ModbusModule::Loaded module = ModbusModule::load(m_moduleFolders);
    if (!module.make)
        return module.error;
    ModbusHandlers handlers{
        .answer = [this](quint8 function, const QByteArray &data) { return m_link->answer(function, data); },
        .admit = [this] { return m_link->admit(); },
        .connected = [this](quintptr client) { m_link->clientConnected(client); },
        .spoke = [this](quintptr client) { m_link->clientSpoke(client); },
        .left =
            [this](quintptr client) {
                if (!m_stopping)
                    m_link->clientLeft(client);
            },
    };
    // Held locally until it listens: if listen() fails, the listener is destroyed on return and
    // m_listener is untouched.
    std::unique_ptr<ModbusListener> listener(module.make(handlers, maxUnread));
    if (const QString error = listener->listen(address, port); !error.isEmpty())
        return error;

    // The listener, address and port are stored before hint() is called, since its text is made
    // from them.
    m_listener = std::move(listener);
    m_address = address;
    m_port = port;
    m_main.runModes()->holdForExternalControl(hint());
    m_mockup.startPiloting();
    m_mockup.showRemote(true);
    // No coil has been received yet, so the motor, the light and the coil variables all start from
    // off.
    m_mockup.stopMotor();
    m_mockup.holdWarningLight(false);
    for (VariableName coil : RegisterMap::coils)
        m_variables.setVariable(coil, false);
    m_session.action(Change::Action::ExternalControl, true);
    m_session.setControllerRows(coilRows);
    emit hintChanged(hint());
    return {};
}

void ExternalControl::stop()
{
    if (!running())
        return;
    // Dropping the listener and clearing the link can report clients leaving or a lost link; the
    // flag silences both for the length of these two calls.
    m_stopping = true;
    m_listener.reset();
    m_link->clear();
    m_stopping = false;
    m_session.setControllerRows(0);
    m_session.action(Change::Action::ExternalControl, false);
    // start() passed false, which holds the light off; nullopt ends the hold.
    m_mockup.holdWarningLight(std::nullopt);
    showNotice({});
    m_main.runModes()->holdForExternalControl({});
    emit hintChanged(hint());
}

QString ExternalControl::hint() const
{
    if (!running())
        return {};
    const int clients = m_link->clientCount();
    // Puts back the brackets that parseModbusArguments() removed: "::1" and 1502 read
    // "[::1]:1502".
    const QString where = m_address.contains(QLatin1Char(':'))
                              ? QStringLiteral("[%1]:%2").arg(m_address).arg(m_port)
                              : QStringLiteral("%1:%2").arg(m_address).arg(m_port);
    return QStringLiteral("Commande externe : %1 — %2 %3")
        .arg(where)
        .arg(clients)
        .arg(clients > 1 ? QStringLiteral("clients connectés") : QStringLiteral("client connecté"));
}

void ExternalControl::aModbusTrigger()
{
    // Made on first use: a start that never opens it keeps none of its controls in memory.
    if (!window)
        window = new TFmodbus(*this, &m_main);
    bringForward(window);
}
