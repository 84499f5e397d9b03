// The printing module: Qt Print Support's preview and print dialogs behind the program's small
// print interface. Built as a library of its own and loaded on first use; the program paints.
#include "app/print_preview.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <algorithm>

namespace {
// The preview's own fields and page view carry no name for a screen reader.
void nameControls(QPrintPreviewDialog &dialog)
{
    for (QWidget *control : dialog.findChildren<QWidget *>()) {
        if (!control->accessibleName().isEmpty())
            continue;
        if (qobject_cast<QComboBox *>(control) || qobject_cast<QComboBox *>(control->parentWidget())) {
            control->setAccessibleName(QStringLiteral("Zoom"));
        } else if (qobject_cast<QLineEdit *>(control)) {
            control->setAccessibleName(QStringLiteral("Page affichée"));
        } else if (auto *view = qobject_cast<QAbstractScrollArea *>(control)) {
            view->setAccessibleName(QStringLiteral("Aperçu des pages"));
            view->viewport()->setAccessibleName(QStringLiteral("Aperçu des pages"));
        }
    }
}
} // namespace

extern "C" Q_DECL_EXPORT void portail_print_preview_1(QWidget *parent, const PrintRequest &request)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(request.title);
    printer.setPageLayout(request.layout);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("apercu"));
    // The program's other windows stay on top: a modal dialog under them would look like a freeze.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setWindowTitle(QStringLiteral("Aperçu avant impression — %1").arg(request.title));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&request](QPrinter *device) { request.paint(*device); });
    if (auto *bar = dialog.findChild<QToolBar *>(); bar && request.savePdf) {
        bar->addSeparator();
        QAction *pdf = bar->addAction(QStringLiteral("Enregistrer en PDF…"));
        pdf->setObjectName(QStringLiteral("aPdf"));
        pdf->setToolTip(QStringLiteral("Enregistrer le document dans un fichier PDF"));
        QObject::connect(pdf, &QAction::triggered, &dialog,
                         [&request, &dialog, &printer] { request.savePdf(&dialog, printer.pageLayout()); });
    }
    nameControls(dialog);
    // Tall enough for a whole portrait page at a size that reads.
    if (const QScreen *screen = parent ? parent->screen() : nullptr) {
        const QRect room = screen->availableGeometry();
        dialog.resize(std::min(room.width() * 9 / 10, 1000), room.height() * 9 / 10);
    }
    dialog.exec();
}
