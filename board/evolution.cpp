// The GRAFCET timer: evolution of the chart and the commands of its active steps.
#include "app/tform1.h"

void TForm1::tg71Timer()
{
    // A tick can arrive during creation (an error box runs the event loop) before the
    // markers exist; the chart is not there yet, so there is nothing to evolve.
    if (!jeton[0])
        return;
}
