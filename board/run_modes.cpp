// The two run modes of the GRAFCET pages: playing the inputs on the board, or piloting the
// mock-up; the board labels' press and release handlers.
#include "app/tform1.h"

#include <QToolButton>

bool TForm1::manualMode() const
{
    return sb2->isChecked();
}

bool TForm1::piloting() const
{
    return sb3->isChecked();
}

void TForm1::sb2Click() {}

void TForm1::sb3Click() {}

void TForm1::SpeedButton2Click() {}

void TForm1::SpeedButton3Click() {}

void TForm1::raz2() {}

void TForm1::Label1MouseDown(TagLabel *) {}

void TForm1::Label1MouseUp(TagLabel *) {}
