// The sheets of the three windows, the module's loading on the first print, the PDF output and
// the "Imprimer…" actions.
#include "app/printing.h"

#include "app/print_preview.h"
#include "app/tform1.h"
#include "chrono/chrono_chart.h"
#include "chrono/tfchrono.h"
#include "journal/tfjournal.h"
#include "mockup/scene.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "widgets/message_box.h"
#include "widgets/module_loader.h"
#include "widgets/panel.h"
#include "widgets/picture.h"
#include "widgets/save_file.h"
#include "widgets/text_memo.h"
#include "widgets/window_actions.h"

#include <QAction>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPdfWriter>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <initializer_list>

// Turns what a window shows into a worksheet and sends it either to the print preview or to a PDF.
// An action's trigger builds the sheet from the live widgets at that moment, then
// Printing::preview() fetches the module's entry point and gives it two callbacks: one paints the
// sheet on the preview's device, the other writes the same sheet through Printing::pdf(). The
// module's folders, its entry point and the PDF folder are function-local statics that all the
// windows share. Module folders have to be set before the first successful load to count.
PrintDesk *printDesk = nullptr;

namespace {
// Pictures print three times sharper than the screen shows them: about 300 dots an inch.
constexpr qreal printScale = 3;
constexpr std::string_view printCaption = "Imprimer…";
// Below the chart's lowest element, the board's own colour for a few pixels.
constexpr int chartFoot = 8;
// A GRAFCET page's chart a little smaller than on screen, so that it and its requirements share a page.
constexpr qreal chartZoom = 0.85;

// Returned by reference so that setModuleFolders() can replace the list in place.
QStringList &folders()
{
    static QStringList list = moduleFolders();
    return list;
}

// Loaded once, on the first print, and kept for the process.
PrintPreviewRunner runner(QString &error)
{
    static PrintPreviewRunner loaded = nullptr;
    // Only a success is remembered: while the pointer is null, the next print tries again with the
    // folders as they are then. On this early return the error is left untouched.
    if (loaded)
        return loaded;
    const LoadedModule module =
        loadModule(Printing::moduleFileName(), printPreviewSymbol,
                   {QStringLiteral("module d'impression"), QStringLiteral("L'impression")}, folders());
    // Nothing checks this cast. The module has to export, under printPreviewSymbol, a function of
    // exactly this signature, built with the same PrintRequest.
    loaded = reinterpret_cast<PrintPreviewRunner>(module.entry);
    error = module.error;
    return loaded;
}

QString &pdfFolder()
{
    static QString folder = defaultSaveFolder();
    return folder;
}

void savePdf(QWidget *preview, const Worksheet &sheet, const QPageLayout &layout, const QString &name)
{
    const QString path = chooseSaveFile(preview, pdfFolder(), QStringLiteral("Enregistrer en PDF"),
                                        QStringLiteral("Document PDF (*.pdf)"), QStringLiteral("pdf"), name);
    // An empty path ends here, before any PDF is made.
    if (path.isEmpty())
        return;
    // The document is made whole in memory before the file is written. It is the sheet being
    // previewed, on the page as the pupil set it there; a non-empty result is the reason quoted in
    // the message.
    if (const QString failure = saveWhole(path, Printing::pdf(sheet, layout)); !failure.isEmpty())
        MessageBox::error(QStringLiteral("Le fichier « %1 » n'a pas pu être enregistré : %2.")
                              .arg(QDir::toNativeSeparators(path), failure));
}

// What a pupil writes on a worksheet handed in on paper.
Worksheet::Text pupilLine()
{
    return {QStringLiteral("Nom : ……………………………   Prénom : ……………………………   Classe : …………   Date : ……………")};
}

Worksheet::Figure captioned(Worksheet::Figure figure, const QString &caption, qreal zoom = 1)
{
    figure.caption = caption;
    figure.zoom = zoom;
    return figure;
}

// The board down to its lowest element shown, above the requirements' memo when it lies there:
// the chart is pictured, the board's empty foot is not.
// The requirements' memo is made with GRAFCET n°1's page: none before.
Worksheet::Figure boardFigure(const Board &board, const TextMemo *requirements, const QString &caption,
                              qreal zoom)
{
    Panel *panel = board.panel();
    // bottom() is the last row covered, and the result serves as a height. With a panel 600 high
    // and its lowest shown element ending on row 299, this gives 307: rows 0 to 306, so seven
    // blank rows under the chart.
    int bottom = std::min(panel->height(), panel->childrenRect().bottom() + chartFoot);
    // A visible memo starting at y = 250 brings 307 down to 250, and the picture stops on the row
    // just above it. A null or hidden memo changes nothing.
    if (requirements && requirements->isVisible())
        bottom = std::min(bottom, requirements->y());
    return captioned(widgetFigure(panel, printScale, QRect(0, 0, panel->width(), bottom)), caption, zoom);
}

QString now()
{
    // French whatever the system's locale, like the sheets' other texts.
    return QLocale(QLocale::French, QLocale::France)
        .toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}
} // namespace

namespace Printing {

QString moduleFileName()
{
    return QStringLiteral("libportail_print.so");
}

// Has no effect once the module is loaded, as runner() then no longer reads the folders.
void setModuleFolders(const QStringList &list)
{
    folders() = list;
}

bool preview(QWidget *parent, const Worksheet &sheet, const QString &pdfName)
{
    QString error;
    const PrintPreviewRunner run = runner(error);
    if (!run) {
        MessageBox::error(error);
        return false;
    }
    // The callbacks hold the sheet by reference, which callers often pass as a temporary. That
    // works only because the preview is modal: a module that kept the request after returning
    // would paint from a dead sheet.
    const PrintRequest request{
        .title = sheet.title,
        .layout = worksheetPageLayout(),
        .paint = [&sheet](QPagedPaintDevice &device) { paintWorksheet(sheet, device); },
        .savePdf = [&sheet, pdfName](QWidget *dialog,
                                     const QPageLayout &layout) { savePdf(dialog, sheet, layout, pdfName); },
    };
    run(parent ? parent->window() : nullptr, request);
    // True means the preview was shown, not that anything was printed.
    return true;
}

bool previewTable(QWidget *parent, const QString &title, const QTableView &table, const QString &pdfName)
{
    return preview(parent, {title, {tableOf(table)}}, pdfName);
}

QByteArray pdf(const Worksheet &sheet, const QPageLayout &layout)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the bytes are returned, so nothing writes to
        // the buffer any more by then.
        QPdfWriter writer(&buffer);
        writer.setTitle(sheet.title);
        writer.setCreator(QStringLiteral("Portail coulissant"));
        // Set before painting, since a layout changed once painting has begun applies only from
        // the next page.
        writer.setPageLayout(layout);
        paintWorksheet(sheet, writer);
    }
    return bytes;
}

} // namespace Printing

Worksheet TForm1::pageSheet() const
{
    using namespace Printing;
    const int index = PageControl1->currentIndex();
    Worksheet sheet{PageControl1->tabText(index).trimmed(), {pupilLine()}};
    // The tab's index is cast straight to Page, so the enumerators have to follow the tabs' order.
    // An index without a case leaves just the pupil's line.
    switch (Page(index)) {
    case Page::Presentation:
        sheet.blocks.append(
            captioned(widgetFigure(fmaquette->sceneView(), printScale), QStringLiteral("La maquette")));
        sheet.blocks.append(Worksheet::Text{fmaquette->explanations()->toPlainText(), 2});
        break;
    case Page::Quiz:
        sheet.blocks.append(boardFigure(*m_board, Memocdc1, QStringLiteral("Le GRAFCET"), 1));
        sheet.blocks.append(widgetFigure(m_quiz->chainBox(), printScale));
        sheet.blocks.append(Worksheet::Heading{QStringLiteral("Consigne")});
        sheet.blocks.append(Worksheet::Text{m_quiz->instructions()->toPlainText()});
        break;
    case Page::Grafcet1:
        // The requirements' memo lies on the board below the chart: they print whole as text.
        sheet.blocks.append(boardFigure(*m_board, Memocdc1, QStringLiteral("GRAFCET n°1"), chartZoom));
        sheet.blocks.append(Worksheet::Heading{QStringLiteral("Cahier des charges")});
        sheet.blocks.append(Worksheet::Text{Memocdc1->toPlainText(), 2});
        sheet.blocks.append(Worksheet::Heading{QStringLiteral("Consigne")});
        sheet.blocks.append(Worksheet::Text{Memo2->toPlainText()});
        break;
    case Page::Grafcet2:
        // The first GRAFCET's memo is passed here too, as both pages picture the same board; it
        // may still be null, which boardFigure() accepts.
        sheet.blocks.append(boardFigure(*m_board, Memocdc1, QStringLiteral("GRAFCET n°2"), chartZoom));
        sheet.blocks.append(Worksheet::Heading{QStringLiteral("Cahier des charges")});
        sheet.blocks.append(Worksheet::Text{Memo3->toPlainText()});
        break;
    case Page::About:
        // Assigned, not appended: this page drops the pupil's line.
        sheet.blocks = {
            Worksheet::Text{QStringLiteral("Portail coulissant - Etude de la chaîne d'informations")}};
        QStringList lines;
        for (const QLabel *label : {Label3, Label4, Label5, Label8})
            lines << label->text().trimmed();
        sheet.blocks.append(Worksheet::Text{lines.join(QLatin1Char('\n'))});
        sheet.blocks.append(widgetFigure(Image5, printScale));
        break;
    }
    return sheet;
}

namespace Printing {

Worksheet chartSheet(TFchrono &chart)
{
    // The time is taken when the sheet is built, so it is that of opening the preview.
    return {QStringLiteral("Chronogramme"),
            {Worksheet::Text{QStringLiteral("Imprimé le %1").arg(now())},
             widgetFigure(chart.graphe, printScale)}};
}

Worksheet journalSheet(TFjournal &journal)
{
    // The table is null until the controls are made, normally on the window's first show; the
    // journal can be printed before that.
    journal.makeControls();
    QString lines = journal.journal->text();
    // Removes one line end only, which would print as an empty last line: "a\nb\n" becomes "a\nb".
    if (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    // Tested after the chop, so that a text of a single line end counts as empty too.
    if (lines.isEmpty())
        lines = QStringLiteral("(journal vide)");
    return {QStringLiteral("Journal d'évolution"),
            {Worksheet::Text{QStringLiteral("Imprimé le %1").arg(now())},
             Worksheet::Heading{QStringLiteral("Transitions du GRAFCET")}, tableOf(*journal.tab),
             Worksheet::Heading{QStringLiteral("Journal")}, Worksheet::Text{lines}}};
}

} // namespace Printing

// The main window owns the desk. The chart's graphe has to exist already, as it receives its
// action here, whereas the journal's controls may come later.
PrintDesk::PrintDesk(TForm1 &main, TFchrono &chart, TFjournal &journal) : QObject(&main)
{
    printDesk = this;
    const QKeySequence keys(Qt::CTRL | Qt::Key_P);
    aImprimer = windowAction(&main, "aImprimer", toQString(printCaption), keys);
    // The sheet is built inside the lambda, on each trigger, so it shows the page current at that
    // time.
    connect(aImprimer, &QAction::triggered, this,
            [&main] { Printing::preview(&main, main.pageSheet(), QStringLiteral("fiche.pdf")); });
    main.addAction(aImprimer);

    aImprimerChrono = windowAction(&chart, "aImprimerChrono", toQString(printCaption), keys);
    connect(aImprimerChrono, &QAction::triggered, this, [&chart] {
        Printing::preview(&chart, Printing::chartSheet(chart), QStringLiteral("chronogramme.pdf"));
    });
    chart.addAction(aImprimerChrono);
    chart.graphe->addAction(aImprimerChrono);
    // With this policy Qt makes the context menu from the widget's own actions; adding the action
    // alone would not show it there.
    chart.graphe->setContextMenuPolicy(Qt::ActionsContextMenu);

    aImprimerJournal = windowAction(&journal, "aImprimerJournal", toQString(printCaption), keys);
    connect(aImprimerJournal, &QAction::triggered, this, [&journal] {
        Printing::preview(&journal, Printing::journalSheet(journal), QStringLiteral("journal.pdf"));
    });
    journal.addAction(aImprimerJournal);
    // The table and the list are made with the window's first show.
    const auto addToJournalMenus = [this, &journal] {
        for (QWidget *target : std::initializer_list<QWidget *>{journal.tab, journal.liste}) {
            target->addAction(aImprimerJournal);
            target->setContextMenuPolicy(Qt::ActionsContextMenu);
        }
    };
    // If the table exists, controlsMade may already have been emitted, and waiting for it could
    // leave the menus without the action.
    if (journal.tab)
        addToJournalMenus();
    else
        connect(&journal, &TFjournal::controlsMade, this, addToJournalMenus);
}

void PrintDesk::addTableWindow(QWidget &window, QTableView &table, const QString &pdfName)
{
    QAction *action = windowAction(&window, "aImprimerTableau", toQString(printCaption),
                                   QKeySequence(Qt::CTRL | Qt::Key_P));
    // The window and the table are held by reference and have to live as long as the action can be
    // triggered. The title is read then, so it follows later changes.
    connect(action, &QAction::triggered, this, [&window, &table, pdfName] {
        Printing::previewTable(&window, window.windowTitle(), table, pdfName);
    });
    window.addAction(action);
    table.addAction(action);
    table.setContextMenuPolicy(Qt::ActionsContextMenu);
}

PrintDesk::~PrintDesk()
{
    // A desk created since then has taken over the pointer, and it must not be cleared by the
    // older one's end.
    if (printDesk == this)
        printDesk = nullptr;
}
