// The information-chain quiz and the identification help of the quiz page.
#include "app/tform1.h"

void TForm1::SpeedButton1Click() {}

void TForm1::Label1Click(TagLabel *) {}

void TForm1::Shape1MouseDown() {}
void TForm1::Shape4MouseDown() {}
void TForm1::Shape7MouseDown() {}
void TForm1::Shape10MouseDown() {}
void TForm1::Shape14MouseDown() {}
