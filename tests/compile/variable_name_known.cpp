// Compiles: a name of the variables table.
#include "variables/variable_name.h"

static_assert(VariableName("copt").index() == 5);
static_assert(VariableName("telec").name() == "telec");
