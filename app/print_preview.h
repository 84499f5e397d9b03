// The print preview as the program meets it: a small interface that the separately built module
// implements with Qt Print Support, so that the program loads that library only when the pupil
// first prints. Only Qt Core, Gui and Widgets types cross it.
#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

struct PrintRequest {
    // The document's name, in the preview's caption and the printer's queue.
    QString title;
    // The page the preview starts with; the pupil may change it there.
    QPageLayout layout;
    // Paints the document on the device's pages, as laid out at the time.
    std::function<void(QPagedPaintDevice &device)> paint;
    // "Enregistrer en PDF…" in the preview's tool bar, given the preview as the dialogs' parent
    // and the page as the pupil has set it there.
    std::function<void(QWidget *preview, const QPageLayout &layout)> savePdf;
};

// The module's one entry point, resolved by name: shows the print preview, modal, over the
// parent, and returns once the pupil has printed or closed it.
using PrintPreviewRunner = void (*)(QWidget *parent, const PrintRequest &request);
inline constexpr char printPreviewSymbol[] = "portail_print_preview_1";
