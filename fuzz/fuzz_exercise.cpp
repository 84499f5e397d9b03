// Fuzz target: the exercise file's reader, bytes in, an exercise or the error text out; an
// exercise read is written and read back the same.
#include "exercise/exercise_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FaultVocabulary faults{
        {"copt0", "copt1", "boucle0", "cpo0", "cpo1", "cpf0", "cpf1", "moteur", "avertisseur", "bp"},
        {{"copt0", "copt1"}, {"cpo0", "cpo1"}, {"cpf0", "cpf1"}}};
    const QString name = QStringLiteral("exercice.portail");
    const ExerciseReading reading = readExercise(QByteArrayView(data, qsizetype(size)), name, faults);
    if (reading.exercise.has_value() == !reading.error.isEmpty())
        __builtin_trap();
    // Whatever the file holds, the message stays short: echoed names are cut.
    if (reading.error.size() > 600)
        __builtin_trap();
    if (reading.exercise) {
        const ExerciseReading again = readExercise(exerciseBytes(*reading.exercise), name, faults);
        if (!again.exercise || *again.exercise != *reading.exercise)
            __builtin_trap();
    }
    return 0;
}
