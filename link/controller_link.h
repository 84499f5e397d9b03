// The installation's side of a controller's link, with no window and no network: answers the
// requests of the register map, keeps the coils, turns them into a motor command (Ouvrir and
// Fermer both on stop it), admits at most eight clients and falls back to every coil off when
// the last client leaves or a connected one stays silent.
#pragma once

#include "link/modbus_listener.h"
#include "link/register_map.h"
#include "model/elements.h"

#include <QHash>
#include <QObject>
#include <array>
#include <functional>

class QTimer;

class ControllerLink : public QObject {
    Q_OBJECT
public:
    static constexpr int maxClients = 8;
    // A connected client that sends nothing for this long has lost the link.
    static constexpr qint64 silenceLimit = 2000;

    // Where the readable tables come from, read at each request.
    struct Sources {
        std::function<bool(VariableName input)> input;
        std::function<int()> opening; // 0 to RegisterMap::openingScale
    };
    // Milliseconds on a monotonic clock.
    using Clock = std::function<qint64()>;

    explicit ControllerLink(Sources sources, QObject *parent = nullptr);

    // One request's answer, coils written when it writes them.
    ModbusReply answer(quint8 function, const QByteArray &data);

    bool coil(RegisterMap::Coil coil) const { return m_coils[std::size_t(coil)]; }
    // What the coils command the gate's motor: -1 open, 1 close, 0 stop (none, or both).
    int motorCommand() const;
    bool contradictory() const { return coil(RegisterMap::Ouvrir) && coil(RegisterMap::Fermer); }

    // The listener's news of its clients.
    bool admit() const { return clientCount() < maxClients; }
    void clientConnected(quintptr client);
    void clientSpoke(quintptr client);
    void clientLeft(quintptr client);
    int clientCount() const { return int(m_lastHeard.size()); }
    // The link lost by a client silent too long: checked when the silence timer fires, or at
    // once by a test with its own clock.
    void checkSilence();
    void setClock(Clock clock);

    // Every coil off and every client forgotten, without a fall-back notice: the link stops.
    void clear();

signals:
    void coilChanged(RegisterMap::Coil coil, bool on);
    void motorCommandChanged(int direction);
    void contradictionChanged(bool on);
    // The coils fell back to off: the last client left, or a connected one fell silent.
    void linkLost();
    void clientCountChanged(int count);

private:
    ModbusReply readBits(const QByteArray &data, std::size_t size,
                         const std::function<bool(std::size_t)> &bit) const;
    ModbusReply readOpening(const QByteArray &data) const;
    ModbusReply writeCoil(const QByteArray &data);
    ModbusReply writeCoils(const QByteArray &data);
    // The coils given set at once, then their changes told.
    void setCoils(const std::array<bool, RegisterMap::coils.size()> &coils);
    void fallBack();
    void scheduleSilenceCheck();

    Sources m_sources;
    Clock m_clock;
    std::array<bool, RegisterMap::coils.size()> m_coils{};
    // Each connected client and when it last spoke; a client that has already fallen silent
    // once is not told again until it speaks.
    QHash<quintptr, qint64> m_lastHeard;
    QHash<quintptr, bool> m_silent;
    QTimer *m_silenceTimer = nullptr;
};
