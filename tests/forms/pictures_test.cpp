/*
 * Compares the art with what the controls paint. The forms are created once and shared by the
 * tests, and test rows carry pictures and controls as untyped pointers that each test casts back.
 * Controls are grabbed into images in device pixels, so designed coordinates are multiplied by the
 * screen's scale and device pixels divided by it to find the picture pixel they belong to. The
 * last test replaces the forms to compare a moved window with one first shown on the second
 * screen.
 */
#include "art/art.h"
#include "forms_fixture.h"

#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QWindow>

// The art itself, and that the windows draw it pixel for pixel, whole pixels at any scale.
class PicturesTest : public QObject {
    Q_OBJECT

  private slots:
    // Must come before the rows that take addresses such as &Form1->BitBtn1; Qt Test calls it
    // ahead of the data functions.
    void initTestCase() {
        CreateForms();
        Form1->Show();
        Form3->Show();
    }
    void cleanupTestCase() { ReleaseForms(); }

    void eachImageHasItsSizeAndColours_data() {
        QTest::addColumn<const void *>("xpm");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("transparent");
        const QList<std::pair<const char *, art::Xpm>> pieces{
            {"figure", art::figure}, {"item 1", art::item1}, {"item 2", art::item2},
            {"item 3", art::item3},  {"item 4", art::item4}, {"item 5", art::item5}};
        for (const auto &[name, xpm] : pieces)
            QTest::newRow(name) << static_cast<const void *>(xpm.data()) << 25 << false;
        const QList<std::pair<const char *, art::Xpm>> arrows{{"up", art::arrow_up},
                                                              {"right", art::arrow_right},
                                                              {"down", art::arrow_down},
                                                              {"left", art::arrow_left}};
        // ShowsSharp recognises a glyph by this width of 33, so a new arrow size has to be changed
        // there too.
        for (const auto &[name, xpm] : arrows)
            QTest::newRow(name) << static_cast<const void *>(xpm.data()) << 33 << false;
        QTest::newRow("game icon")
            << static_cast<const void *>(art::icon_game.data()) << 32 << true;
        QTest::newRow("information icon")
            << static_cast<const void *>(art::icon_info.data()) << 32 << true;
        QTest::newRow("rules icon")
            << static_cast<const void *>(art::icon_rules.data()) << 32 << true;
        QTest::newRow("app icon 16")
            << static_cast<const void *>(art::app_icon_16.data()) << 16 << true;
        QTest::newRow("app icon 22")
            << static_cast<const void *>(art::app_icon_22.data()) << 22 << true;
        QTest::newRow("app icon 32")
            << static_cast<const void *>(art::app_icon_32.data()) << 32 << true;
        QTest::newRow("app icon 48")
            << static_cast<const void *>(art::app_icon_48.data()) << 48 << true;
    }
    void eachImageHasItsSizeAndColours() {
        QFETCH(const void *, xpm);
        QFETCH(int, size);
        QFETCH(bool, transparent);
        // An XPM that cannot be parsed gives a null image of size 0 x 0, which the size check
        // catches.
        const QImage image(static_cast<const char *const *>(xpm));
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(image.hasAlphaChannel(), transparent);
        if (transparent)
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }

    void windowIconsHaveSixteenColoursAtMost() {
        for (art::Xpm icon : {art::icon_game, art::icon_info, art::icon_rules}) {
            // Each pixel is counted with its alpha, so the transparent background uses up one of
            // the sixteen colours.
            const QImage image = QImage(icon.data()).convertToFormat(QImage::Format_ARGB32);
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    colours.insert(image.pixel(x, y));
            }
            QVERIFY(colours.size() <= 16);
        }
    }

    void piecesAreDrawnPixelForPixelInBothWindows() {
        // A piece is drawn from its control's top-left corner, hence the zero offset; glyphs sit
        // inside a button and need a real one.
        QVERIFY(ShowsSharp(Widget(Form1->OleContainer6), art::figure, {0, 0}));
        QVERIFY(ShowsSharp(Widget(Form3->OleContainer6), art::figure, {0, 0}));
        QVERIFY(ShowsSharp(Widget(Form1->OleContainer4), art::item4, {0, 0}));
        QVERIFY(ShowsSharp(Widget(Form3->OleContainer3), art::item3, {0, 0}));
    }

    // Pressed, a glyph moves a designed pixel right and down.
    void glyphsStandCentredOnTheButtonFace_data() {
        QTest::addColumn<const void *>("button");
        // Here the pointer is to the art::Xpm object itself, whereas the face test below passes
        // the XPM's data. Each test must cast back to the type its own rows put in.
        QTest::addColumn<const void *>("xpm");
        // Offsets are in designed pixels: (9, 9) starts at device pixel (18, 18) at scale 2.
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("game window, up")
            << static_cast<const void *>(&Form1->BitBtn1)
            << static_cast<const void *>(&art::arrow_up) << QPoint(8, 8) << false;
        QTest::newRow("game window, down")
            << static_cast<const void *>(&Form1->BitBtn3)
            << static_cast<const void *>(&art::arrow_down) << QPoint(9, 8) << false;
        QTest::newRow("rules window, right")
            << static_cast<const void *>(&Form3->BitBtn2)
            << static_cast<const void *>(&art::arrow_right) << QPoint(4, 4) << false;
        QTest::newRow("game window, up, pressed")
            << static_cast<const void *>(&Form1->BitBtn1)
            << static_cast<const void *>(&art::arrow_up) << QPoint(9, 9) << true;
        QTest::newRow("rules window, right, pressed")
            << static_cast<const void *>(&Form3->BitBtn2)
            << static_cast<const void *>(&art::arrow_right) << QPoint(5, 5) << true;
    }
    void glyphsStandCentredOnTheButtonFace() {
        QFETCH(const void *, button);
        QFETCH(const void *, xpm);
        QFETCH(QPoint, offset);
        QFETCH(bool, pressed);
        auto *shown = static_cast<QPushButton *>(Widget(*static_cast<const TControl *>(button)));
        // setDown changes only the look of the button and emits no clicked signal, so no move is
        // made in the game.
        shown->setDown(pressed);
        const bool sharp = ShowsSharp(shown, *static_cast<const art::Xpm *>(xpm), offset);
        // Released before the check, because QVERIFY returns on failure and would leave the button
        // pressed for later rows.
        shown->setDown(false);
        QVERIFY(sharp);
    }

    // Where a glyph has its bottom-left colour, the button's face shows as it does on the same
    // row beside the glyph.
    void theFaceShowsThroughTheGlyph_data() {
        QTest::addColumn<const void *>("button");
        QTest::addColumn<const void *>("xpm");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("game window, left")
            << static_cast<const void *>(&Form1->BitBtn4)
            << static_cast<const void *>(art::arrow_left.data()) << QPoint(8, 8);
        QTest::newRow("rules window, right")
            << static_cast<const void *>(&Form3->BitBtn2)
            << static_cast<const void *>(art::arrow_right.data()) << QPoint(4, 4);
    }
    void theFaceShowsThroughTheGlyph() {
        QFETCH(const void *, button);
        QFETCH(const void *, xpm);
        QFETCH(QPoint, offset);
        const QImage glyph =
            QImage(static_cast<const char *const *>(xpm)).convertToFormat(QImage::Format_RGB32);
        const QImage shown = Widget(*static_cast<const TControl *>(button))
                                 ->grab()
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const int scale = qRound(shown.devicePixelRatio());
        const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
        int seen = 0;
        for (int y = 0; y < glyph.height() * scale; ++y) {
            const int row = offset.y() * scale + y;
            // Sampled one device pixel left of the glyph, for example column 15 for offset 8 at
            // scale 2. Taking it anew for each row lets the face be shaded from top to bottom.
            const QRgb face = shown.pixel(offset.x() * scale - 1, row);
            for (int x = 0; x < glyph.width() * scale; ++x) {
                if (glyph.pixel(x / scale, y / scale) != transparent)
                    continue;
                ++seen;
                if (shown.pixel(offset.x() * scale + x, row) != face)
                    QFAIL(qPrintable(QString("at %1, %2 scale %3").arg(x).arg(y).arg(scale)));
            }
        }
        // Keeps the loop from passing without having compared much: over half of the glyph must be
        // see-through. For 33 x 33 at scale 1 the limit is 1089 / 2 = 544, so at least 545 pixels.
        QVERIFY(seen > glyph.width() * glyph.height() * scale * scale / 2);
    }

    // Drawn first at one scale, a picture is drawn anew at the scale of the screen its window is
    // moved to, as in a window first shown there.
    void aPictureIsDrawnAnewAtItsWindowsNewScale() {
        const QList<QScreen *> screens = QGuiApplication::screens();
        if (screens.size() < 2)
            QSKIP("one screen: pictures_across_scales has two of two scales");
        const auto item = [] { return Widget(Form1->OleContainer2)->grab().toImage(); };
        // The result is dropped on purpose: this paints the picture at the first scale, so that a
        // drawing kept from then would show up after the move.
        item();
        Window(Form1)->move(Window(Form1)->pos() + screens[1]->geometry().topLeft());
        // The new ratio reaches the window through events, so grabbing straight after the move
        // could still give the old scale.
        QTRY_COMPARE(Window(Form1)->devicePixelRatioF(), screens[1]->devicePixelRatio());
        const QImage moved = item();
        ReleaseForms();
        CreateForms();
        // Moved before it is shown, so its first painting already happens on the second screen.
        Window(Form1)->move(Window(Form1)->pos() + screens[1]->geometry().topLeft());
        Form1->Show();
        Form3->Show();
        QTRY_COMPARE(Window(Form1)->devicePixelRatioF(), screens[1]->devicePixelRatio());
        const QImage fresh = item();
        QCOMPARE(moved, fresh);
    }

  private:
    // Each pixel of the picture covers a whole square of device pixels, none smoothed; on a
    // glyph the white is not drawn, so only its black is compared.
    static bool ShowsSharp(QWidget *control, art::Xpm xpm, QPoint offset) {
        // Both images become RGB32, where alpha always reads as opaque, so equal colours compare
        // equal whatever format they came in.
        const QImage picture = QImage(xpm.data()).convertToFormat(QImage::Format_RGB32);
        const QImage shown = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int scale = qRound(shown.devicePixelRatio());
        const bool glyph = picture.width() == 33;
        for (int y = 0; y < picture.height() * scale; ++y) {
            for (int x = 0; x < picture.width() * scale; ++x) {
                // Integer division maps a block of device pixels to one picture pixel: at scale 2,
                // x of 6 and 7 both give 3.
                const QRgb expected = picture.pixel(x / scale, y / scale);
                const QRgb actual = shown.pixel(offset.x() * scale + x, offset.y() * scale + y);
                // For a glyph the test works both ways: black must show as black, and no other
                // pixel may show black. Pieces must match in every colour.
                if (glyph ? (expected == qRgb(0, 0, 0)) != (actual == qRgb(0, 0, 0))
                          : expected != actual) {
                    // The position is in device pixels from the picture's corner, and only the
                    // first mismatch is reported.
                    qWarning() << "at" << x << y << "scale" << scale;
                    return false;
                }
            }
        }
        return true;
    }
};

FORMS_TEST_MAIN(PicturesTest)
#include "pictures_test.moc"
