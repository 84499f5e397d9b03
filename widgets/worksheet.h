// A printed sheet as data, and its painting on the pages of any paged device (a printer, a PDF
// file): the title on each page, the page's number at its foot, texts wrapped to the page,
// pictures at their size on screen or smaller to fit, tables repeating their header on each page.
#pragma once

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <variant>

class QPagedPaintDevice;
class QTableView;
class QWidget;

struct Worksheet {
    struct Heading {
        QString text;
    };
    // Each '\n' ends a line; a line longer than its column wraps. A text of short lines reads
    // in columns side by side, each filled before the next.
    struct Text {
        QString text;
        int columns = 1;
    };
    // A picture made `scale` times sharper than on screen: it prints at `zoom` times its size on
    // screen, or smaller when the page is too small for it.
    struct Figure {
        QImage picture;
        qreal scale = 1;
        QString caption;
        qreal zoom = 1;
    };
    struct Table {
        QStringList header;
        QList<QStringList> rows;
    };
    using Block = std::variant<Heading, Text, Figure, Table>;

    QString title;
    QList<Block> blocks;
};

// The page a sheet starts with: A4, portrait, margins of 15 mm.
QPageLayout worksheetPageLayout();

// Paints the sheet on the device's pages as the device lays them out (size, orientation,
// margins), from its current page on; the number of pages painted, 0 when nothing could be.
int paintWorksheet(const Worksheet &sheet, QPagedPaintDevice &device);

// The widget, or a region of it, as shown, drawn `scale` times sharper than on screen.
Worksheet::Figure widgetFigure(QWidget *widget, qreal scale, QRect region = {});

// A table view's rows as shown: its shown columns in their order under their header's texts,
// its shown rows in their order (sorted as the pupil sorted them).
Worksheet::Table tableOf(const QTableView &view);
