// The board's layer reaches the folders below it.
#include "variables/variable_name.h"

static_assert(VariableName("copt").index() == 5);
