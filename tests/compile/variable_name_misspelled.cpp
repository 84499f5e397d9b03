// Must not compile: "copf" names no variable.
#include "variables/variable_name.h"

constexpr VariableName misspelled("copf");
