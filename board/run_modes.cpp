// The two run modes of the GRAFCET pages: playing the inputs on the board, or piloting the
// mock-up; the board labels' press and release handlers.
#include "app/tform1.h"

void TForm1::sb2Click() {}

void TForm1::Label1MouseDown(TagLabel *) {}

void TForm1::Label1MouseUp(TagLabel *) {}
