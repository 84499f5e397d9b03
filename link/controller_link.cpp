// The register map's answers, the coils and their motor command, and the clients' watch.
#include "link/controller_link.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <memory>

using namespace RegisterMap;

namespace {
// Modbus's own limits on one request's quantity.
constexpr int maxReadBits = 2000;
// The reply's byte count is a single byte: 125 registers make 250 bytes, which still fits.
constexpr int maxReadRegisters = 125;
constexpr int maxWriteBits = 1968;
constexpr quint16 coilOn = 0xFF00;

// Modbus sends the high byte first. The quint8 casts stop a byte such as 0xFF from being
// sign-extended and spoiling the other half. The caller must have checked that two bytes exist at
// this position.
quint16 word(const QByteArray &data, qsizetype at)
{
    return quint16(quint8(data[at]) << 8 | quint8(data[at + 1]));
}

void appendWord(QByteArray &data, quint16 value)
{
    data.append(char(value >> 8));
    data.append(char(value & 0xFF));
}

ModbusReply fail(quint8 exception)
{
    return {exception, {}};
}

// A quantity in range, then an address range inside the table, in the order the protocol checks.
std::optional<quint8> checkRange(quint16 address, quint16 quantity, int maxQuantity, std::size_t size)
{
    if (quantity < 1 || quantity > maxQuantity)
        return IllegalDataValue;
    // The sum is made in a type wider than 16 bits, so address 65535 with quantity 1 gives 65536
    // instead of wrapping to 0.
    if (std::size_t(address) + quantity > size)
        return IllegalDataAddress;
    return std::nullopt;
}
} // namespace

ControllerLink::ControllerLink(Sources sources, QObject *parent)
    : QObject(parent), m_sources(std::move(sources)), m_silenceTimer(new QTimer(this))
{
    m_silenceTimer->setSingleShot(true);
    connect(m_silenceTimer, &QTimer::timeout, this, &ControllerLink::checkSilence);
    // An empty clock installs the default one, so m_clock can be called from here on.
    setClock({});
}

void ControllerLink::setClock(Clock clock)
{
    if (!clock) {
        // The lambda shares ownership of the timer, which therefore lives as long as any copy of
        // the clock. Times already stored are compared with later readings, so a clock must not be
        // swapped while clients are being watched.
        auto uptime = std::make_shared<QElapsedTimer>();
        uptime->start();
        clock = [uptime] { return uptime->elapsed(); };
    }
    m_clock = std::move(clock);
}

// Takes the request's bytes after the function code. A reply holds exception 0 and its data, or a
// nonzero exception and no data.
ModbusReply ControllerLink::answer(quint8 function, const QByteArray &data)
{
    switch (function) {
    case ReadCoils: return readBits(data, coils.size(), [this](std::size_t i) { return m_coils[i]; });
    case ReadDiscreteInputs:
        return readBits(data, discreteInputs.size(),
                        [this](std::size_t i) { return m_sources.input(discreteInputs[i]); });
    case ReadInputRegisters: return readOpening(data);
    case WriteSingleCoil: return writeCoil(data);
    case WriteMultipleCoils: return writeCoils(data);
    // The map has no holding register at any address.
    case ReadHoldingRegisters: return fail(IllegalDataAddress);
    // Writes to a register table reach only inputs here.
    case WriteSingleRegister:
    case WriteMultipleRegisters:
    case MaskWriteRegister:
    case ReadWriteMultipleRegisters:
    default: break;
    }
    return fail(IllegalFunction);
}

ModbusReply ControllerLink::readBits(const QByteArray &data, std::size_t size,
                                     const std::function<bool(std::size_t)> &bit) const
{
    if (data.size() != 4)
        return fail(IllegalDataValue);
    const quint16 address = word(data, 0);
    const quint16 quantity = word(data, 2);
    if (const auto error = checkRange(address, quantity, maxReadBits, size))
        return fail(*error);
    // One count byte, then the bits rounded up to whole bytes: 10 bits need 2 bytes, so the reply
    // has 3. Bit 9 lands in the last byte at position 1, and unused high bits stay zero.
    QByteArray reply(1 + (quantity + 7) / 8, '\0');
    reply[0] = char(reply.size() - 1);
    for (int i = 0; i < quantity; ++i)
        if (bit(address + std::size_t(i)))
            reply[1 + i / 8] = char(quint8(reply[1 + i / 8]) | 1 << (i % 8));
    return {0, reply};
}

ModbusReply ControllerLink::readOpening(const QByteArray &data) const
{
    if (data.size() != 4)
        return fail(IllegalDataValue);
    const quint16 address = word(data, 0);
    const quint16 quantity = word(data, 2);
    if (const auto error = checkRange(address, quantity, maxReadRegisters, inputRegisterCount))
        return fail(*error);
    QByteArray reply(1, char(2 * quantity));
    // Clamping before the cast keeps a negative opening from becoming a large unsigned value. A
    // single word is appended, which agrees with the byte count for a quantity of 1; a longer
    // register table would need a loop here.
    appendWord(reply, quint16(std::clamp(m_sources.opening(), 0, openingScale)));
    return {0, reply};
}

ModbusReply ControllerLink::writeCoil(const QByteArray &data)
{
    if (data.size() != 4)
        return fail(IllegalDataValue);
    const quint16 address = word(data, 0);
    const quint16 value = word(data, 2);
    if (value != coilOn && value != 0)
        return fail(IllegalDataValue);
    if (address >= coils.size())
        return fail(IllegalDataAddress);
    auto wanted = m_coils;
    wanted[address] = value == coilOn;
    setCoils(wanted);
    // A successful single write is acknowledged by echoing the request.
    return {0, data};
}

ModbusReply ControllerLink::writeCoils(const QByteArray &data)
{
    if (data.size() < 5)
        return fail(IllegalDataValue);
    const quint16 address = word(data, 0);
    const quint16 quantity = word(data, 2);
    const int byteCount = quint8(data[4]);
    // The announced byte count must match both the quantity and the data received: 10 coils need 2
    // bytes, so 7 in all. This also keeps the loop below within the data.
    if (quantity < 1 || quantity > maxWriteBits || byteCount != (quantity + 7) / 8 ||
        data.size() != 5 + byteCount)
        return fail(IllegalDataValue);
    if (std::size_t(address) + quantity > coils.size())
        return fail(IllegalDataAddress);
    // The whole request is applied to a copy and handed over at once, so clearing one coil and
    // setting another never exposes a state in between.
    auto wanted = m_coils;
    for (int i = 0; i < quantity; ++i)
        wanted[address + std::size_t(i)] = quint8(data[5 + i / 8]) >> (i % 8) & 1;
    setCoils(wanted);
    return {0, data.left(4)};
}

// Gives -1 to open, 1 to close, and 0 when neither coil is set or when they contradict each other.
int ControllerLink::motorCommand() const
{
    if (contradictory())
        return 0;
    if (coil(Ouvrir))
        return -1;
    return coil(Fermer) ? 1 : 0;
}

// Every change of the coils goes through here. Writing the same state again emits nothing, so
// clients may repeat their commands freely.
void ControllerLink::setCoils(const std::array<bool, coils.size()> &wanted)
{
    if (wanted == m_coils)
        return;
    // The motor command is computed from m_coils, so its old value must be taken before the
    // assignment. Signals go out only once all coils are stored, so a receiver reading them finds
    // the complete new state.
    const int motorBefore = motorCommand();
    const bool contradictoryBefore = contradictory();
    const auto before = m_coils;
    m_coils = wanted;
    for (std::size_t i = 0; i < m_coils.size(); ++i)
        if (m_coils[i] != before[i])
            emit coilChanged(Coil(i), m_coils[i]);
    if (contradictory() != contradictoryBefore)
        emit contradictionChanged(contradictory());
    if (motorCommand() != motorBefore)
        emit motorCommandChanged(motorCommand());
}

void ControllerLink::fallBack()
{
    // The coils drop first, so their change signals precede linkLost, which is emitted even if
    // they were all off already.
    setCoils({});
    emit linkLost();
}

void ControllerLink::clientConnected(quintptr client)
{
    if (m_lastHeard.contains(client))
        return;
    // Connecting counts as being heard, which gives a new client the full silence limit before its
    // first request. Both tables gain and lose a client together.
    m_lastHeard.insert(client, m_clock());
    m_silent.insert(client, false);
    emit clientCountChanged(clientCount());
    scheduleSilenceCheck();
}

void ControllerLink::clientSpoke(quintptr client)
{
    const auto heard = m_lastHeard.find(client);
    if (heard == m_lastHeard.end())
        return;
    *heard = m_clock();
    // A client that speaks again is watched anew, but the coils dropped during its silence stay
    // off until written again.
    m_silent[client] = false;
    // The timer set for the earliest silence needs no change: it looks again when it fires.
    if (!m_silenceTimer->isActive())
        scheduleSilenceCheck();
}

void ControllerLink::clientLeft(quintptr client)
{
    if (!m_lastHeard.remove(client))
        return;
    m_silent.remove(client);
    emit clientCountChanged(clientCount());
    // The coils are kept while another client remains. A timer set for the one that left may still
    // fire; it then finds nothing lapsed and is set again.
    if (m_lastHeard.isEmpty()) {
        m_silenceTimer->stop();
        fallBack();
    }
}

void ControllerLink::checkSilence()
{
    const qint64 now = m_clock();
    bool lapsed = false;
    for (auto heard = m_lastHeard.cbegin(); heard != m_lastHeard.cend(); ++heard) {
        // A client already marked silent is skipped, so one silence causes one fallback. Any
        // single client's lapse is enough, even if others are still speaking, and several lapsing
        // together share one fallback.
        if (!m_silent[heard.key()] && now - heard.value() >= silenceLimit) {
            m_silent[heard.key()] = true;
            lapsed = true;
        }
    }
    if (lapsed)
        fallBack();
    scheduleSilenceCheck();
}

void ControllerLink::scheduleSilenceCheck()
{
    // Clients already silent are left out; with no other left to watch, the timer stays stopped
    // until one speaks or connects.
    std::optional<qint64> earliest;
    for (auto heard = m_lastHeard.cbegin(); heard != m_lastHeard.cend(); ++heard)
        if (!m_silent[heard.key()])
            earliest = std::min(earliest.value_or(heard.value()), heard.value());
    if (!earliest) {
        m_silenceTimer->stop();
        return;
    }
    // A client heard 400 ms ago leaves silenceLimit - 400 to wait. An overdue one gives 0, so the
    // check runs as soon as the event loop is reached.
    m_silenceTimer->start(int(std::clamp<qint64>(*earliest + silenceLimit - m_clock(), 0, silenceLimit)));
}

// Forgets all clients and drops the coils without emitting linkLost, unlike a fallback. The count
// of 0 is announced even if no client was connected.
void ControllerLink::clear()
{
    m_silenceTimer->stop();
    m_lastHeard.clear();
    m_silent.clear();
    setCoils({});
    emit clientCountChanged(0);
}
