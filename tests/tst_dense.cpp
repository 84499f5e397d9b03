// The program on a screen of device pixel ratio 2: it shows the "@2x" drawings, at their own
// pixels, while places, hit areas and hover masks stay those of the plain pictures.
#include "fixture.h"
#include "window_parts.h"

#include "app/tform1.h"
#include "board/chart_frames.h"
#include "mockup/hover_texts.h"
#include "mockup/scene.h"
#include "mockup/scene_table.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "widgets/colors.h"
#include "widgets/names.h"
#include "widgets/picture.h"
#include "widgets/tag_label.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {
// The event goes straight to the widget through sendEvent, so its handlers have finished when this
// returns and the caller can check the result at once. No button is held, which makes it a hover
// and not a drag.
void hoverTo(QWidget *widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Searches by object name below Panel1 and gives null when nothing matches, so a caller that isn't
// sure of the name must check.
Sprite *sprite(const QString &name)
{
    return mockupParts().Panel1->findChild<Sprite *>(name);
}

// Whether the sharp drawing shows anything but white over the plain pixel at.
bool sharpDrawnAt(const Sprite *piece, QPoint at)
{
    const QImage &sharp = piece->sharpImage();
    // One plain pixel covers a 2 by 2 block of the sharp image: (3, 5) covers x 6 to 7 and y 10 to
    // 11. Forcing the alpha bits on compares colour alone, so a see-through white still counts as
    // white.
    for (int y = 2 * at.y(); y < 2 * at.y() + 2; ++y)
        for (int x = 2 * at.x(); x < 2 * at.x() + 2; ++x)
            if ((sharp.pixel(x, y) | 0xff000000) != Colors::white)
                return true;
    return false;
}
} // namespace

class TestDense : public QObject {
    Q_OBJECT

    Fixture fixture;

private slots:
    void initTestCase()
    {
        Fixture::setUpApplication();
        // The doubled sizes expected below all rest on this ratio; if it fails here, Qt Test skips
        // the test functions.
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }
    // Runs before each test function and each data row, so the gate and loop rows each get their
    // own start.
    void init() { fixture.start(); }
    void cleanup() { fixture.stop(); }

    void scenePiecesHoldBothDrawings();
    void sceneShowsTheSharpDrawings();
    void hoverFollowsThePlainPictures_data();
    void hoverFollowsThePlainPictures();
    void pressReachesThePieceUnderThePointer();
    void boardAndQuizPicturesAreSharp();
    void buttonIconsAreSharp();
};

void TestDense::scenePiecesHoldBothDrawings()
{
    for (const SceneTable::Piece &piece : SceneTable::pieces) {
        const Sprite *s = sprite(toQString(piece.name));
        QVERIFY(s);
        QCOMPARE(s->geometry(), piece.place);
        if (!piece.hasPicture) {
            // A piece without a picture must have neither drawing, yet its place was still checked
            // above.
            QVERIFY(s->image().isNull() && s->sharpImage().isNull());
            continue;
        }
        const QString path = QStringLiteral(":/scene/%1.png").arg(toQString(piece.name));
        QCOMPARE(s->image().size(), piece.place.size());
        const QImage loaded = pictureOrBlank(path, piece.place.size());
        // Transparent pieces hold their picture with the white taken out, so the loaded file gets
        // the same treatment before comparing.
        QCOMPARE(s->image(), piece.transparent ? withoutColour(loaded, Colors::white) : loaded);
        QCOMPARE(s->sharpImage().size(), piece.place.size() * 2);
        QCOMPARE(s->sharpImage().devicePixelRatio(), 2.0);
    }
}

// The push button lies on top, opaque: the scene shows its sharp drawing pixel for pixel.
void TestDense::sceneShowsTheSharpDrawings()
{
    Scene *scene = mockupParts().Panel1;
    // Images of different formats never compare equal, so both sides are brought to RGB32.
    const QImage shown = scene->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), scene->size() * 2);
    const Sprite *button = mockupParts().Image12;
    QCOMPARE(scene->spriteAt(button->geometry().center()), button);
    // QImage::copy counts raw pixels, so the button's place has to be doubled as well.
    const QRect area(button->pos() * 2, button->size() * 2);
    QCOMPARE(shown.copy(area), button->sharpImage().convertToFormat(QImage::Format_RGB32));
}

// Where the two drawings of a piece disagree on white, the hover follows the plain one.
void TestDense::hoverFollowsThePlainPictures_data()
{
    QTest::addColumn<QString>("piece");
    QTest::newRow("gate") << "Image4";
    QTest::newRow("loop") << "Image14";
}

void TestDense::hoverFollowsThePlainPictures()
{
    QFETCH(QString, piece);
    Scene *scene = mockupParts().Panel1;
    Sprite *s = sprite(piece);
    int disagreeing = 0;
    for (int y = 0; y < s->height(); ++y) {
        for (int x = 0; x < s->width(); ++x) {
            const QPoint local(x, y), at = s->pos() + local;
            const bool plainDrawn = s->pixel(local) != Colors::white;
            // Points where both drawings agree prove nothing, and points where the scene finds
            // another piece can't test this one.
            if (plainDrawn == sharpDrawnAt(s, local) || scene->spriteAt(at) != s)
                continue;
            ++disagreeing;
            // Every tested point is entered from this same spot, not from its neighbour, so the
            // check doesn't lean on the previous hover.
            hoverTo(scene, QPoint(600, 20));
            hoverTo(scene, at);
            // The gate answers with a text in mess, the loop with the scene's cursor.
            if (piece == "Image4")
                QCOMPARE(mockupParts().mess->text(), plainDrawn ? toQString(HoverTexts::gate) : QString());
            else
                QCOMPARE(scene->cursor().shape(), plainDrawn ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
    // Without this the test would pass even if no point had been tried.
    QVERIFY(disagreeing > 0);
}

void TestDense::pressReachesThePieceUnderThePointer()
{
    Scene *scene = mockupParts().Panel1;
    const QPoint at = mockupParts().Image12->geometry().center();
    QSignalSpy pressed(mockupParts().Image12, &Sprite::pressed);
    // The press goes to the scene in scene coordinates; the scene must find the piece itself and
    // pass on the point relative to it. With a piece at (100, 50), a press at (120, 60) arrives as
    // (20, 10).
    QTest::mousePress(scene, Qt::LeftButton, {}, at);
    QTest::mouseRelease(scene, Qt::LeftButton, {}, at);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.first().at(1).toPoint(), at - mockupParts().Image12->pos());
}

void TestDense::boardAndQuizPicturesAreSharp()
{
    QCOMPARE(mainParts().Image3->image(), chartFrame1());
    QCOMPARE(mainParts().Image3->sharpImage(), chartFrame1(2.0));
    QCOMPARE(mainParts().Image4->sharpImage(), chartFrame2(2.0));
    QCOMPARE(mainParts().Image2->sharpImage(), returnArrow(2.0));
    QCOMPARE(mainParts().Image2->size(), QSize(9, 14));

    const Picture *diagram = mainParts().Image1;
    QCOMPARE(diagram->image().size(), QSize(700, 400));
    // The sharp size is twice the picture's 700 by 400, not twice the 657 by 362 place it is shown
    // in.
    QCOMPARE(diagram->sharpImage().size(), QSize(1400, 800));
    QCOMPARE(diagram->geometry(), QRect(2, 15, 657, 362));

    Form1->TabSheet1Show();
    // The same picture, with its white made see-through.
    QCOMPARE(mainParts().Image5->image(), withoutColour(mockupParts().Image1->image(), Colors::white));
    // Unlike the plain picture, the sharp one is expected unchanged, with its white still in
    // place.
    QCOMPARE(mainParts().Image5->sharpImage(), mockupParts().Image1->sharpImage());
    QCOMPARE(mainParts().Image5->size(), mockupParts().Image1->size());
}

void TestDense::buttonIconsAreSharp()
{
    for (QToolButton *button : {mockupParts().SpeedButton1, mockupParts().SpeedButton5}) {
        const QPixmap shown = button->icon().pixmap(button->iconSize());
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        // QIcon doesn't enlarge a picture that is too small, so the full doubled size shows that a
        // sharp one is present: 81 by 44 gives 162 by 88.
        QCOMPARE(shown.size(), button->iconSize() * 2);
    }
    QCOMPARE(mockupParts().SpeedButton5->iconSize(), QSize(81, 44));
    QCOMPARE(QApplication::windowIcon().pixmap(QSize(32, 32)).size(), QSize(64, 64));
}

int main(int argc, char **argv)
{
    // Qt reads this variable while the application object is being built, so it must be set first.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestDense test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dense.moc"
