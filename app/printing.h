// Printing: "Imprimer…" (Ctrl+P) in the main window (the page shown, as a worksheet), the timing
// chart and the evolution journal, each through Qt's print preview with its PDF output. The
// program lays the sheets out and paints them; the preview lives in a module of its own, loaded on
// the first print, so that the program starts without Qt Print Support.
#pragma once

#include "widgets/worksheet.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QTableView;
class QWidget;
class TFchrono;
class TFjournal;
class TForm1;
class PrintDesk;

extern PrintDesk *printDesk;

namespace Printing {

// The module's file name, beside the program or under the install prefix.
QString moduleFileName();
// Where the module is looked for; the program's own folder and the installed one unless a test
// says otherwise.
void setModuleFolders(const QStringList &folders);

// Shows the print preview of the sheet over the parent's window, its PDF output suggesting
// `pdfName`. A module that is missing or broken is told in the message box; false then.
bool preview(QWidget *parent, const Worksheet &sheet, const QString &pdfName);
// The same for a table's rows as shown (its shown columns, its rows in their shown order), under
// a title: what a window showing a table calls from its own "Imprimer…".
bool previewTable(QWidget *parent, const QString &title, const QTableView &table, const QString &pdfName);

// The sheet as a PDF document on the page given.
QByteArray pdf(const Worksheet &sheet, const QPageLayout &layout = worksheetPageLayout());

// The timing chart as shown, and the journal's lines under the transitions' table.
Worksheet chartSheet(TFchrono &chart);
Worksheet journalSheet(TFjournal &journal);

} // namespace Printing

// The actions: Ctrl+P on each of the three windows, and in the chart's and the journal's
// context menus.
class PrintDesk : public QObject {
    Q_OBJECT
public:
    PrintDesk(TForm1 &main, TFchrono &chart, TFjournal &journal);
    ~PrintDesk() override;

    // Ctrl+P and the context menu's "Imprimer…" on a window that shows a table: its rows as shown,
    // under the window's title.
    void addTableWindow(QWidget &window, QTableView &table, const QString &pdfName);

    QAction *aImprimer = nullptr;
    QAction *aImprimerChrono = nullptr;
    QAction *aImprimerJournal = nullptr;
};
