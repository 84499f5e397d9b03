// Fuzz target: the teaching-text reader, bytes in, the memo's text or a refusal out.
#include "widgets/text_memo.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const TextFileResult result = textFromBytes(bytes);
    if (result.status == TextFileResult::Status::Loaded) {
        // Every line end has become '\n', and one byte never gives more than one character.
        if (result.text.contains(QLatin1Char('\r')) || result.text.size() > qsizetype(size))
            __builtin_trap();
    }
    return 0;
}
