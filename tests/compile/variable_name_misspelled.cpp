// Must not compile: "copf" names no variable.
#include "model/elements.h"

constexpr VariableName misspelled("copf");
