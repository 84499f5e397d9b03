// The board's layer does not reach the main window above it: this include must not resolve.
#include "app/tform1.h"
