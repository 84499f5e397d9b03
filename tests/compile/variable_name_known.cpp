// Compiles: a name of the variables table.
#include "model/elements.h"

static_assert(VariableName("copt").index() == 5);
static_assert(VariableName("telec").name() == "telec");
