// The Modbus module: Qt Serial Bus's TCP server behind the program's small listener interface.
// Built as a library of its own and loaded on first use; it frames requests and answers and
// watches the connections, and leaves every answer to the program.
#include "link/modbus_listener.h"

#include <QHash>
#include <QHostAddress>
#include <QModbusTcpConnectionObserver>
#include <QModbusTcpServer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace {

class TcpListener;

// The server takes the observer it is given and deletes it: the listener cannot be its own.
class Gatekeeper final : public QModbusTcpConnectionObserver {
public:
    explicit Gatekeeper(TcpListener &listener) : m_listener(listener) {}
    bool acceptNewConnection(QTcpSocket *socket) override;

private:
    TcpListener &m_listener;
};

class TcpListener final : public QModbusTcpServer, public ModbusListener {
public:
    TcpListener(const ModbusHandlers &handlers, qint64 maxUnread)
        : m_handlers(handlers), m_maxUnread(maxUnread)
    {
        installConnectionObserver(new Gatekeeper(*this));
        connect(this, &QModbusTcpServer::modbusClientDisconnected, this, [this](QTcpSocket *socket) {
            if (m_clients.remove(socket))
                m_handlers.left(quintptr(socket));
        });
    }

    ~TcpListener() override { stop(); }

    QString listen(const QString &address, quint16 port) override
    {
        QHostAddress host;
        if (!host.setAddress(address))
            return QStringLiteral("Adresse invalide : « %1 ». Écrire par exemple 127.0.0.1.").arg(address);
        // The server's own failure names no cause: a trial listen tells the pupil which it is.
        if (const QString cause = trial(host, port); !cause.isEmpty())
            return cause;
        setConnectionParameter(QModbusDevice::NetworkAddressParameter, host.toString());
        setConnectionParameter(QModbusDevice::NetworkPortParameter, port);
        if (!connectDevice())
            return QStringLiteral("Impossible d'écouter sur %1, port %2 : %3")
                .arg(address)
                .arg(port)
                .arg(errorString());
        return {};
    }

    void stop() override
    {
        if (state() != QModbusDevice::UnconnectedState)
            disconnectDevice();
        // Sockets the server dropped without telling leave here.
        const QSet<QTcpSocket *> clients = std::exchange(m_clients, {});
        for (QTcpSocket *socket : clients)
            m_handlers.left(quintptr(socket));
    }

    bool admit(QTcpSocket *socket)
    {
        if (!m_handlers.admit())
            return false;
        m_clients.insert(socket);
        // The system's own buffer for unread answers stays small too.
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, int(m_maxUnread));
        // Connected before the server's own reader, so this runs first on every arrival.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { arrived(socket); });
        connect(socket, &QObject::destroyed, this, [this, socket] { m_frames.remove(socket); });
        // Connected after the server's reader, at the loop's next turn: its answers leave at once
        // instead of at the socket's next write notification, a wake-up saved per request.
        QTimer::singleShot(0, socket, [this, socket] {
            connect(socket, &QTcpSocket::readyRead, this, [socket] {
                if (socket->bytesToWrite() > 0)
                    socket->flush();
            });
        });
        m_handlers.connected(quintptr(socket));
        return true;
    }

protected:
    QModbusResponse processRequest(const QModbusPdu &request) override { return answer(request); }
    QModbusResponse processPrivateRequest(const QModbusPdu &request) override { return answer(request); }

private:
    // Where a client's stream stands: the bytes of a header not yet whole, or the bytes left of
    // the frame under way. Read in step with the server's own framing, by the length fields.
    struct Framing {
        QByteArray header;
        qint64 bodyLeft = 0;
    };
    static constexpr qsizetype headerSize = 7;

    void arrived(QTcpSocket *socket)
    {
        m_handlers.spoke(quintptr(socket));
        // A client that sends and never reads would pile answers up without end.
        if (socket->bytesToWrite() > m_maxUnread) {
            socket->abort();
            return;
        }
        // The server answers only the unit identifier it is set to; any is this installation's,
        // so it takes the one the client's latest header names.
        if (const std::optional<quint8> unit =
                lastUnit(m_frames[socket], socket->peek(socket->bytesAvailable())))
            setServerAddress(*unit);
    }

    static std::optional<quint8> lastUnit(Framing &framing, const QByteArray &bytes)
    {
        std::optional<quint8> unit;
        qsizetype at = 0;
        while (at < bytes.size()) {
            if (framing.bodyLeft > 0) {
                const qsizetype skipped = qsizetype(std::min<qint64>(framing.bodyLeft, bytes.size() - at));
                framing.bodyLeft -= skipped;
                at += skipped;
                continue;
            }
            const qsizetype taken = std::min(headerSize - framing.header.size(), bytes.size() - at);
            framing.header += bytes.mid(at, taken);
            at += taken;
            if (framing.header.size() < headerSize)
                break;
            const quint16 length = quint16(quint8(framing.header[4]) << 8 | quint8(framing.header[5]));
            unit = quint8(framing.header[6]);
            // The length counts the unit identifier; the server reads a length of 0 as 65,535.
            framing.bodyLeft = quint16(length - 1);
            framing.header.clear();
        }
        return unit;
    }

    QModbusResponse answer(const QModbusPdu &request)
    {
        const ModbusReply reply = m_handlers.answer(quint8(request.functionCode()), request.data());
        if (reply.exception != 0)
            return QModbusExceptionResponse(request.functionCode(),
                                            QModbusExceptionResponse::ExceptionCode(reply.exception));
        return QModbusResponse(request.functionCode(), reply.data);
    }

    static QString trial(const QHostAddress &host, quint16 port)
    {
        QTcpServer probe;
        if (probe.listen(host, port))
            return {};
        const QString where = QStringLiteral("%1, port %2").arg(host.toString()).arg(port);
        switch (probe.serverError()) {
        case QAbstractSocket::AddressInUseError:
            return QStringLiteral("Le port est déjà utilisé par un autre programme (%1).").arg(where);
        case QAbstractSocket::SocketAccessError:
            return QStringLiteral(
                       "Pas le droit d'écouter sur %1 : un port inférieur à 1024 demande les droits "
                       "d'administrateur.")
                .arg(where);
        case QAbstractSocket::SocketAddressNotAvailableError:
            return QStringLiteral("L'adresse %1 n'appartient pas à cet ordinateur.").arg(host.toString());
        default: break;
        }
        return QStringLiteral("Impossible d'écouter sur %1 : %2").arg(where, probe.errorString());
    }

    ModbusHandlers m_handlers;
    qint64 m_maxUnread;
    QSet<QTcpSocket *> m_clients;
    QHash<QTcpSocket *, Framing> m_frames;
};

bool Gatekeeper::acceptNewConnection(QTcpSocket *socket)
{
    return m_listener.admit(socket);
}

} // namespace

extern "C" Q_DECL_EXPORT ModbusListener *portail_modbus_listener_1(const ModbusHandlers &handlers,
                                                                   qint64 maxUnread)
{
    return new TcpListener(handlers, maxUnread);
}
