// The Modbus TCP listener as the program meets it: a small interface that the separately built
// module implements with Qt Serial Bus, so that the program loads that library only when a
// controller is to be linked. Only Qt Core types cross it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

// The answer to one request: an exception code (0 for none) or the response's data.
struct ModbusReply {
    quint8 exception = 0;
    QByteArray data;
};

// What the listener tells the program. A client is named by an id that stays its own while it
// is connected.
struct ModbusHandlers {
    std::function<ModbusReply(quint8 function, const QByteArray &data)> answer;
    // A connection is offered: false refuses it.
    std::function<bool()> admit;
    std::function<void(quintptr client)> connected;
    // Bytes arrived from the client, well formed or not.
    std::function<void(quintptr client)> spoke;
    std::function<void(quintptr client)> left;
};

class ModbusListener {
public:
    virtual ~ModbusListener() = default;
    // Listens on the address (IPv4 or IPv6, written out) and port: empty when it listens, a
    // French message otherwise, and then nothing listens.
    virtual QString listen(const QString &address, quint16 port) = 0;
    // Every client is disconnected, each told through `left`, and nothing listens.
    virtual void stop() = 0;
};

// The module's one entry point, resolved by name: a listener that answers through the
// handlers, closes a client that lets more than `maxUnread` bytes of answers pile up unread,
// and is owned by the caller.
using ModbusListenerMaker = ModbusListener *(*)(const ModbusHandlers &handlers, qint64 maxUnread);
inline constexpr char modbusListenerSymbol[] = "portail_modbus_listener_1";
