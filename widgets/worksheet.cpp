// The sheet's layout in the device's own pixels, run twice: once to count the pages, so that each
// foot says "Page n / N", then to paint.
#include "widgets/worksheet.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTableView>
#include <QTextLayout>
#include <algorithm>

namespace {
constexpr qreal marginMillimetres = 15;
// A pixel on screen, as the figures keep their size on screen.
constexpr qreal screenDpi = 96;
constexpr qreal titlePoints = 14;
constexpr qreal headingPoints = 12;
constexpr qreal textPoints = 10;
constexpr qreal tablePoints = 9;
constexpr qreal footPoints = 8;
constexpr QRgb ruleColour = qRgb(128, 128, 128);
constexpr QRgb headerFill = qRgb(225, 225, 225);

// Measuring and drawing both take their fonts from here. Sizes are in points, so metrics must be
// made with the device, or they would come out in another resolution than the page's.
QFont sheetFont(qreal points, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// A cursor, m_y, moves down the page between m_top and m_bottom, and each add() leaves it below
// what it placed. Both passes run the same code and only the drawing calls depend on the painter,
// so m_y must move and pages must break alike with and without one; otherwise "Page n / N" would
// print a wrong N.
class Layout {
public:
    // Without a painter it only measures.
    Layout(QPagedPaintDevice &device, const QString &title, QPainter *painter, int pageCount)
        : m_device(device), m_painter(painter), m_title(title), m_pageCount(pageCount),
          m_dpi(device.logicalDpiY()), m_width(device.width())
    {
        const QFontMetricsF foot(sheetFont(footPoints), &device);
        // The foot's line and 3 mm above it are kept free of content. This must be set before
        // startPage(), which places the foot by it.
        m_bottom = device.height() - foot.height() - millimetres(3);
        startPage();
    }

    // The constructor starts page 1, so a sheet without blocks still counts one page.
    int pages() const { return m_page; }

    void add(const Worksheet::Heading &heading)
    {
        const QFont font = sheetFont(headingPoints, true);
        const qreal height = QFontMetricsF(font, &m_device).height();
        // A heading stays with the first lines below it.
        const qreal textLine = QFontMetricsF(sheetFont(textPoints), &m_device).lineSpacing();
        // Without the atTop() test, a heading too tall for even an empty page would leave a blank
        // page before it.
        if (m_y + height + 2 * textLine > m_bottom && !atTop())
            newPage();
        drawLines(heading.text, font, 1);
        m_y += millimetres(1);
    }

    void add(const Worksheet::Text &text)
    {
        // At least one column, as drawLines() divides by the number.
        drawLines(text.text, sheetFont(textPoints), std::max(1, text.columns));
    }

    void add(const Worksheet::Figure &figure)
    {
        // The size is divided by the scale below, so a scale of zero or less drops the figure,
        // caption included.
        if (figure.picture.isNull() || figure.scale <= 0)
            return;
        const QFont captionFont = sheetFont(footPoints + 1, false, true);
        const qreal caption = figure.caption.isEmpty()
                                  ? 0
                                  : QFontMetricsF(captionFont, &m_device).lineSpacing() + millimetres(1);
        // From picture pixels to screen pixels to device units: 800 pixels at scale 2 and zoom 1
        // are 400 on screen, and at 1200 dpi 400 * 1200 / 96 = 5000 units.
        QSizeF size = QSizeF(figure.picture.size()) / figure.scale * figure.zoom * (m_dpi / screenDpi);
        // The room of an empty page, not of what is left on this one: a figure shrinks only when
        // no page could hold it, and otherwise moves to the next page at full size.
        const QSizeF room(m_width, m_bottom - m_top - caption);
        if (room.isEmpty())
            return;
        // The test is needed because scale() would also enlarge a small figure to fill the room.
        if (size.width() > room.width() || size.height() > room.height())
            size.scale(room, Qt::KeepAspectRatio);
        if (m_y + size.height() + caption > m_bottom && !atTop())
            newPage();
        if (m_painter) {
            m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
            m_painter->drawImage(QRectF(QPointF((m_width - size.width()) / 2, m_y), size), figure.picture);
        }
        m_y += size.height();
        if (!figure.caption.isEmpty()) {
            m_y += millimetres(1);
            if (m_painter) {
                m_painter->setFont(captionFont);
                m_painter->setPen(Qt::black);
                m_painter->drawText(QRectF(0, m_y, m_width, caption), Qt::AlignHCenter | Qt::AlignTop,
                                    figure.caption);
            }
            // The caption's height already includes the millimetre added above the text, so it is
            // taken off here.
            m_y += caption - millimetres(1);
        }
    }

    void add(const Worksheet::Table &table)
    {
        const int columns = int(table.header.size());
        if (columns == 0)
            return;
        const QFont font = sheetFont(tablePoints);
        const QFont bold = sheetFont(tablePoints, true);
        const QFontMetricsF metrics(font, &m_device);
        const QFontMetricsF boldMetrics(bold, &m_device);
        const qreal padding = millimetres(1.2);
        // Each column as wide as its widest text, then all of them stretched or squeezed together
        // to the page's width.
        QList<qreal> widths(columns, 0);
        // The header sets the number of columns: cells of a row beyond it are neither measured nor
        // drawn.
        for (int column = 0; column < columns; ++column) {
            widths[column] = boldMetrics.horizontalAdvance(table.header[column]);
            for (const QStringList &row : table.rows)
                if (column < row.size())
                    widths[column] = std::max(widths[column], metrics.horizontalAdvance(row[column]));
            widths[column] += 2 * padding;
        }
        qreal total = 0;
        for (qreal width : widths)
            total += width;
        // Widths of 100 and 300 on a page 800 wide become 200 and 600. The padding keeps the total
        // above zero even when all texts are empty.
        for (qreal &width : widths)
            width *= m_width / total;
        const qreal rowHeight = metrics.height() + 2 * padding;
        // Room for the header and one row, so that a header is not left alone at the foot of a
        // page.
        if (m_y + 2 * rowHeight > m_bottom && !atTop())
            newPage();
        drawRow(table.header, widths, rowHeight, bold, true);
        for (const QStringList &row : table.rows) {
            // No atTop() test is needed: a header always stands above the row, and after a break
            // one row is drawn whatever its height, so the loop moves on even on a very short
            // page.
            if (m_y + rowHeight > m_bottom) {
                newPage();
                drawRow(table.header, widths, rowHeight, bold, true);
            }
            drawRow(row, widths, rowHeight, font, false);
        }
    }

    void space() { m_y += millimetres(4); }

private:
    qreal millimetres(qreal length) const { return length * m_dpi / 25.4; }
    // The cursor starts a page at exactly m_top and only grows from there, so this means that
    // nothing has taken up room yet.
    bool atTop() const { return m_y <= m_top; }

    void startPage()
    {
        ++m_page;
        const QFont font = sheetFont(titlePoints, true);
        const QFontMetricsF metrics(font, &m_device);
        const qreal titleHeight = metrics.height();
        m_top = titleHeight + millimetres(5);
        m_y = m_top;
        // The measuring pass leaves only after the page number, m_top and m_y are set, as its page
        // breaks rest on them.
        if (!m_painter)
            return;
        m_painter->setPen(Qt::black);
        m_painter->setFont(font);
        // The title is cut to one line because m_top allows for just one.
        m_painter->drawText(QRectF(0, 0, m_width, titleHeight), Qt::AlignLeft | Qt::AlignTop,
                            metrics.elidedText(m_title, Qt::ElideRight, m_width));
        m_painter->setPen(QPen(QColor(ruleColour), millimetres(0.3)));
        m_painter->drawLine(QPointF(0, titleHeight + millimetres(1.5)),
                            QPointF(m_width, titleHeight + millimetres(1.5)));
        m_painter->setPen(Qt::black);
        m_painter->setFont(sheetFont(footPoints));
        m_painter->drawText(QRectF(0, m_bottom, m_width, m_device.height() - m_bottom),
                            Qt::AlignHCenter | Qt::AlignBottom,
                            QStringLiteral("Page %1 / %2").arg(m_page).arg(m_pageCount));
    }

    void newPage()
    {
        // The device turns a page only while painting; the measuring pass must leave it on the
        // page where it was.
        if (m_painter)
            m_device.newPage();
        startPage();
    }

    // Fills the columns from the cursor down and leaves the cursor below the deepest one. A text
    // that begins partway down a page has its columns start there, and those on later pages start
    // at m_top.
    void drawLines(const QString &text, const QFont &font, int columns)
    {
        const qreal spacing = QFontMetricsF(font, &m_device).lineSpacing();
        const qreal gap = millimetres(6);
        // On a page 180 mm wide, two columns get (180 - 6) / 2 = 87 mm each, and the second starts
        // at 93 mm.
        const qreal width = (m_width - gap * (columns - 1)) / columns;
        int column = 0;
        qreal top = m_y;
        qreal lowest = m_y;
        // The next line's place: down the column, then at the top of the next one, then on a new page.
        const auto place = [&](qreal height) {
            // A line that fits stays, and so does one at the very top of a page, where a new page
            // would give it no more room. With two columns from 100 to 1000 and lines of 300,
            // three go at 100, 400 and 700, the fourth starts the second column at 100, and the
            // seventh starts a new page.
            if (m_y + height <= m_bottom || (atTop() && column == 0))
                return;
            if (column + 1 < columns) {
                ++column;
                m_y = top;
                return;
            }
            newPage();
            column = 0;
            top = m_y;
            // The depth reached on the old page means nothing on the new one.
            lowest = m_y;
        };
        for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
            if (paragraph.isEmpty()) {
                place(spacing);
                m_y += spacing;
                lowest = std::max(lowest, m_y);
                continue;
            }
            QTextLayout layout(paragraph, font, &m_device);
            QTextOption option(Qt::AlignLeft);
            // Breaks inside a word only when the word alone is wider than the column.
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            QList<QTextLine> lines;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width decides how much text the line takes, so it must be set before the
                // next createLine().
                line.setLineWidth(width);
                // All lines sit at the origin of the layout, since place() finds the spot of each
                // one when it is drawn.
                line.setPosition(QPointF(0, 0));
                lines.append(line);
            }
            layout.endLayout();
            // The lines refer to their layout, so they must be drawn while it still exists.
            for (const QTextLine &line : lines) {
                const qreal height = std::max(line.height(), spacing);
                place(height);
                if (m_painter) {
                    m_painter->setPen(Qt::black);
                    line.draw(m_painter, QPointF(column * (width + gap), m_y));
                }
                m_y += height;
                lowest = std::max(lowest, m_y);
            }
        }
        // The last column may be shorter than those before it; going on from m_y would draw the
        // next block over them.
        m_y = lowest;
    }

    // The caller sees to it that the row fits. The cursor moves by the height even when nothing is
    // drawn.
    void drawRow(const QStringList &cells, const QList<qreal> &widths, qreal height, const QFont &font,
                 bool header)
    {
        if (m_painter) {
            const QFontMetricsF metrics(font, &m_device);
            const qreal padding = millimetres(1.2);
            m_painter->setFont(font);
            qreal x = 0;
            for (qsizetype column = 0; column < widths.size(); ++column) {
                const QRectF cell(x, m_y, widths[column], height);
                // The fill comes first, so that the border and the text lie on top of it.
                if (header)
                    m_painter->fillRect(cell, QColor(headerFill));
                m_painter->setPen(QPen(QColor(ruleColour), millimetres(0.2)));
                m_painter->drawRect(cell);
                m_painter->setPen(Qt::black);
                // A row shorter than the header gets empty cells, which keeps the grid whole.
                const QString text = column < cells.size() ? cells[column] : QString();
                m_painter->drawText(cell.adjusted(padding, 0, -padding, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                    metrics.elidedText(text, Qt::ElideRight, cell.width() - 2 * padding));
                x += widths[column];
            }
        }
        m_y += height;
    }

    QPagedPaintDevice &m_device;
    // Null in the measuring pass.
    QPainter *m_painter;
    QString m_title;
    // 0 while measuring, when no foot is drawn.
    int m_pageCount;
    qreal m_dpi;
    qreal m_width;
    qreal m_bottom = 0;
    qreal m_top = 0;
    qreal m_y = 0;
    int m_page = 0;
};

int layOut(const Worksheet &sheet, QPagedPaintDevice &device, QPainter *painter, int pageCount)
{
    Layout layout(device, sheet.title, painter, pageCount);
    bool first = true;
    for (const Worksheet::Block &block : sheet.blocks) {
        if (!first)
            layout.space();
        first = false;
        // The block's type picks the add() overload, so a new kind of block needs an add() of its
        // own.
        std::visit([&layout](const auto &part) { layout.add(part); }, block);
    }
    return layout.pages();
}
} // namespace

QPageLayout worksheetPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(marginMillimetres, marginMillimetres, marginMillimetres, marginMillimetres),
                       QPageLayout::Millimeter);
}

int paintWorksheet(const Worksheet &sheet, QPagedPaintDevice &device)
{
    if (device.width() <= 0 || device.height() <= 0)
        return 0;
    // The total must be known before the first foot is painted, so this pass ends before the
    // painter begins.
    const int pages = layOut(sheet, device, nullptr, 0);
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    return layOut(sheet, device, &painter, pages);
}

Worksheet::Figure widgetFigure(QWidget *widget, qreal scale, QRect region)
{
    if (region.isNull())
        region = widget->rect();
    // A region of 400 x 300 at scale 2 gives a picture of 800 x 600. A new QImage holds undefined
    // pixels, hence the white fill.
    QImage picture((QSizeF(region.size()) * scale).toSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The widget draws in its own coordinates and the painter enlarges them, so text and lines
    // gain real detail instead of being stretched pixels.
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::TextAntialiasing);
    widget->render(&painter, QPoint(), QRegion(region));
    // The painter must let go of the picture before it is copied into the result.
    painter.end();
    // The scale goes along so that the layout can divide it out again and print the figure at its
    // size on screen.
    return {picture, scale, {}};
}

Worksheet::Table tableOf(const QTableView &view)
{
    Worksheet::Table table;
    const QAbstractItemModel *model = view.model();
    // Without a model the table has no header, and the layout skips such a table.
    if (!model)
        return table;
    const QHeaderView *columns = view.horizontalHeader();
    QList<int> shown;
    for (int visual = 0; visual < columns->count(); ++visual) {
        // Moving a column changes its visual place but not its logical index, and the model knows
        // only the logical one.
        const int logical = columns->logicalIndex(visual);
        if (!columns->isSectionHidden(logical)) {
            shown.append(logical);
            table.header.append(model->headerData(logical, Qt::Horizontal).toString());
        }
    }
    const QHeaderView *rows = view.verticalHeader();
    for (int visual = 0; visual < model->rowCount(); ++visual) {
        const int row = rows->logicalIndex(visual);
        if (view.isRowHidden(row))
            continue;
        QStringList cells;
        // The same columns in the same order as the header, since the layout matches cells to
        // headers by position alone.
        for (int column : shown)
            cells.append(model->index(row, column).data().toString());
        table.rows.append(cells);
    }
    return table;
}
