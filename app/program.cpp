// Program start and end, shared by main() and the test fixture.
#include "app/program.h"

#include "app/accessibility.h"
#include "app/keyboard.h"
#include "app/tform1.h"
#include "chrono/tfchrono.h"
#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/picture_file.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool loadQtTranslations(const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                         QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

void setUpApplication()
{
    // Both classic faces resolve to a face with Arial's metrics, so label widths and
    // caption fits come out as the layout expects.
    for (const char *family : {"MS Sans Serif", "arial", "Arial"})
        QFont::insertSubstitution(QString::fromLatin1(family), QStringLiteral("Liberation Sans"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    // A display name would be appended to every window title; the program's name titles the
    // message boxes instead.
    QApplication::setApplicationName(QStringLiteral("Portail coulissant"));
    QIcon icon;
    addIconPicture(icon, QStringLiteral(":/icon/portail.png"), qApp->devicePixelRatio());
    QApplication::setWindowIcon(icon);
    setUpAccessibility();
    // Without the translation files Qt's own texts stay in English, and nothing else changes.
    loadQtTranslations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void createWindows()
{
    new TForm1;
    new Tfmaquette;
    (new TFinfo)->show();
    new TFchrono;
    prepareWindowsForScreenReaders();
    setUpKeyboard();
}

void destroyWindows()
{
    delete Fchrono;
    delete Finfo;
    delete fmaquette;
    delete Form1;
    Fchrono = nullptr;
    Finfo = nullptr;
    fmaquette = nullptr;
    Form1 = nullptr;
}
