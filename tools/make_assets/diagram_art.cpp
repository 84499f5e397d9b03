// The information-chain diagram of the quiz page, and the JPEG writer that stores it.
#include "art.h"

#include <QFile>
#include <QFont>
#include <QPainterPath>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace art {
namespace {

// Paints the diagram at fixed coordinates in a 700 x 400 space, and separately encodes a finished
// image as a JPEG in memory before storing it. The diagram goes from back to front: each chain's
// panel, then its blocks and the arrows between them, then the bar on the right and the flows that
// cross the panels. The block and arrow helpers leave their own pen, brush and font on the shared
// painter, so each later step sets what it needs again.
const QColor infoBlue(196, 226, 255);
const QColor infoBorder(60, 110, 190);
const QColor energyGrey(208, 208, 208);
const QColor energyBorder(100, 100, 100);
const QColor agirOrange(255, 150, 20);
const QColor feedbackGreen(0, 168, 0);
const QColor inputBlue(0, 96, 255);
const QColor outputNavy(0, 0, 150);
const QColor orderRed(226, 0, 0);

QFont font(int pixels, bool bold)
{
    // The size is in pixels of the canvas's own coordinates, not points, so the text keeps its
    // proportion to the boxes at each scale.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A line through the points, ending in a filled arrow head at the last one.
void arrowLine(QPainter &p, const QPolygonF &points, QColor color, double width)
{
    // Needs at least two points, the last two distinct, since they give the head its direction.
    // The final segment should be longer than the head.
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF tip = points.back();
    const QPointF before = points[points.size() - 2];
    QLineF last(before, tip);
    // A width of 2 gives head = 10: a triangle 9 long and 10 across its base.
    const double head = 6 + 2 * width;
    QLineF back(tip, before);
    back.setLength(head * 0.9);
    QPolygonF body = points;
    // The line stops at the base of the head; drawn up to the tip, its flat end would show on both
    // sides of the point.
    body.back() = back.p2();
    p.drawPolyline(body);
    // Only the direction of the normal matters; the offset is half the base, applied to either
    // side of the line's end.
    QLineF side = back.normalVector();
    side.setLength(head * 0.5);
    const QPointF offset = side.p2() - side.p1();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF{tip, back.p2() + offset, back.p2() - offset});
}

void block(QPainter &p, const QRectF &rect, const QString &text, int pixels)
{
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(rect, 4, 4);
    p.setFont(font(pixels, true));
    p.drawText(rect, Qt::AlignCenter, text);
}

} // namespace

QImage diagramPicture(int scale)
{
    QImage image = canvas(700, 400, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // The information chain and its three functions.
    const QRectF info(96, 50, 396, 122);
    p.setPen(QPen(infoBorder, 2));
    p.setBrush(infoBlue);
    p.drawRoundedRect(info, 8, 8);
    p.setPen(QColor(20, 50, 120));
    p.setFont(font(15, true));
    p.drawText(QPointF(108, 72), QStringLiteral("Chaîne d'information"));
    // The arrows below start and stop one unit short of these boxes: the first box ends at x = 204
    // and the second starts at 244, hence 205 to 243.
    const QRectF acquire(108, 88, 96, 58), process(244, 88, 80, 58), communicate(364, 88, 114, 58);
    block(p, acquire, QStringLiteral("ACQUERIR"), 13);
    block(p, process, QStringLiteral("TRAITER"), 13);
    block(p, communicate, QStringLiteral("COMMUNIQUER"), 13);
    arrowLine(p, {QPointF(205, 117), QPointF(243, 117)}, Qt::black, 2);
    arrowLine(p, {QPointF(325, 117), QPointF(363, 117)}, Qt::black, 2);

    // The energy chain and its four functions.
    const QRectF energy(96, 232, 474, 100);
    p.setPen(QPen(energyBorder, 2));
    p.setBrush(energyGrey);
    p.drawRoundedRect(energy, 8, 8);
    p.setPen(QColor(50, 50, 50));
    p.setFont(font(15, true));
    p.drawText(QPointF(108, 253), QStringLiteral("Chaîne d'énergie"));
    const std::array<QString, 4> functions{QStringLiteral("ALIMENTER"), QStringLiteral("DISTRIBUER"),
                                           QStringLiteral("CONVERTIR"), QStringLiteral("TRANSMETTRE")};
    for (size_t i = 0; i < functions.size(); ++i) {
        // Boxes repeat every 118 units and are 96 wide, which leaves gaps of 22: the first ends at
        // 206, its arrow runs from 207 to 227 and the next box starts at 228.
        const QRectF r(110 + 118.0 * i, 264, 96, 46);
        block(p, r, functions[i], 11);
        // The last box gets no arrow here; the thicker one to the bar is drawn after the bar.
        if (i + 1 < functions.size())
            arrowLine(p, {QPointF(r.right() + 1, 287), QPointF(r.right() + 21, 287)}, Qt::black, 2);
    }

    // AGIR: the tall bar on the right, fed by the energy chain.
    const QRectF act(612, 68, 40, 278);
    p.setPen(QPen(QColor(170, 90, 0), 2));
    p.setBrush(agirOrange);
    p.drawRoundedRect(act, 6, 6);
    p.setPen(Qt::black);
    p.setFont(font(18, true));
    const QString agir = QStringLiteral("AGIR");
    // One letter per row of 28 units, from y = 150 to 262, which centres the word in the bar
    // within one unit.
    for (int i = 0; i < agir.size(); ++i)
        p.drawText(QRectF(act.left(), 150 + 28 * i, act.width(), 28), Qt::AlignCenter, agir.mid(i, 1));
    arrowLine(p, {QPointF(560, 287), QPointF(611, 287)}, Qt::black, 4);

    // Flows into and out of the chains.
    arrowLine(p, {QPointF(645, 67), QPointF(645, 10), QPointF(6, 10), QPointF(6, 100), QPointF(107, 100)},
              feedbackGreen, 3);
    arrowLine(p, {QPointF(4, 118), QPointF(107, 118)}, inputBlue, 3);
    arrowLine(p, {QPointF(4, 133), QPointF(107, 133)}, inputBlue, 3);
    arrowLine(p, {QPointF(479, 100), QPointF(592, 100)}, outputNavy, 3);
    // Leaves the bottom of the third information block and turns twice to end on top of the second
    // energy block, whose span is x = 228 to 324.
    arrowLine(p, {QPointF(440, 147), QPointF(440, 205), QPointF(258, 205), QPointF(258, 263)}, orderRed, 3);
    arrowLine(p, {QPointF(4, 287), QPointF(109, 287)}, QColor(90, 90, 90), 5);
    p.setPen(Qt::black);
    p.setFont(font(12, false));
    p.drawText(QRectF(6, 244, 88, 36), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Energies\nd'entrée"));
    p.end();
    return image;
}

bool writeJpeg(const QImage &image, const QString &path, int quality, QString *error)
{
    // Three bytes per pixel in R, G, B order, to match input_components and JCS_RGB below.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // The standard handler exits the process on a fatal libjpeg error, so a false result reports
    // file failures only.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory and enlarges it as needed. The pointer and
    // size are final only after jpeg_finish_compress, and the memory is then ours to free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set first; they also reset the quality
    // tables, so the quality comes after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are passed singly because QImage pads each one to a multiple of four bytes. libjpeg
        // advances next_scanline itself, and the cast only satisfies its non-const row type.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QFile file(path);
    // A short write counts as failure too. The error text is filled in only on failure, and the
    // caller may pass null for it.
    const bool ok = file.open(QIODevice::WriteOnly) &&
                    file.write(reinterpret_cast<const char *>(buffer), qint64(size)) == qint64(size);
    std::free(buffer);
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

} // namespace art
