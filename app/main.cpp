// The program: creates its windows, shows the main window and runs the event loop.
#include "app/program.h"
#include "app/tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication();
    createWindows();
    Form1->show();
    const int status = QApplication::exec();
    destroyWindows();
    return status;
}
