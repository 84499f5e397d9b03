// Fuzz target: the settings reader, bytes in, a position 1..4 or the error text out.
#include "app/settings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const SpeedReading reading = readSpeed(QByteArrayView(data, qsizetype(size)));
    // Exactly one of the two comes out, the position in range, the message of a sane length.
    if (reading.position.has_value() == !reading.error.isEmpty())
        __builtin_trap();
    if (reading.position && (*reading.position < minSpeedPosition || *reading.position > maxSpeedPosition))
        __builtin_trap();
    if (reading.error.size() > 200)
        __builtin_trap();
    // The reader looks one byte past its limit, to tell a line cut short from a file that ends
    // there; nothing after that byte counts.
    if (qsizetype(size) > speedReadLimit + 1) {
        const SpeedReading head = readSpeed(QByteArrayView(data, speedReadLimit + 1));
        if (head.position != reading.position || head.error != reading.error)
            __builtin_trap();
    }
    return 0;
}
