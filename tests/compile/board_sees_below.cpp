// The board's layer reaches the folders below it.
#include "model/elements.h"

static_assert(VariableName("copt").index() == 5);
