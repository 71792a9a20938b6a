/*
 * Compares the shipped icon files pixel by pixel with the drawings from the art code. Each test
 * runs over rows of pixel size, drawing and factor, builds the expected picture by enlarging the
 * drawing, and holds it against an installed PNG or a picture inside the .ico or .icns file. The
 * two containers are walked by hand, so that their directories and lengths are checked before a
 * picture is decoded. The installed tree is named by INSTALL_PREFIX at run time, the icon
 * directories by macros at compile time.
 */
#include "art/art.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

// The icons as installed and as the Windows and macOS executables carry them: every size is the
// drawing of that size, or a whole-pixel enlargement of the 32 × 32 drawing; on Windows a size
// between two drawings shows the smaller one with a transparent margin.
namespace {

// The drawing enlarged, centred on a transparent square of the given size.
QImage Expected(const char *const *drawing, int factor, int pixels) {
    const QImage source = QImage(drawing).convertToFormat(QImage::Format_ARGB32);
    // A 16 px drawing in 20 px gets a margin of 2, a 32 px one in 40 px gets 4, and 32 px doubled
    // in 64 px gets 0. One margin serves both axes, so the drawings must be square.
    const int margin = (pixels - source.width() * factor) / 2;
    QImage result(pixels, pixels, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory; without the fill the margin would be garbage.
    result.fill(Qt::transparent);
    // Integer division repeats each source pixel over a block: at factor 2, result columns 0 and 1
    // both read source column 0, with no blending.
    for (int y = 0; y < source.height() * factor; ++y)
        for (int x = 0; x < source.width() * factor; ++x)
            result.setPixel(x + margin, y + margin, source.pixel(x / factor, y / factor));
    return result;
}

// Fully transparent pixels are equal whatever colour they carry.
QString Difference(const QImage &actual, const QImage &expected) {
    // Must precede the pixel loop, which reads the expected picture at the actual one's
    // coordinates.
    if (actual.size() != expected.size())
        return QString("%1 × %2 instead of %3 × %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    const QImage image = actual.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y), e = expected.pixel(x, y);
            // So 00ffffff against 00000000 passes, while 01000000 against 00000000 is reported:
            // one side with any alpha is enough.
            if (a != e && (qAlpha(a) != 0 || qAlpha(e) != 0))
                return QString("pixel (%1, %2) is #%3 instead of #%4")
                    .arg(x)
                    .arg(y)
                    .arg(a, 8, 16, QChar('0'))
                    .arg(e, 8, 16, QChar('0'));
        }
    return {};
}

// An unreadable file gives the same empty array as an empty one; the callers catch it when they
// check the header.
QByteArray Contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs each private slot once for every row that the slot of the same name with _data
// adds. The static helpers stay outside the slots section, or they would be taken for tests.
class AppIconsTest : public QObject {
    Q_OBJECT

    static void Sizes() {
        // QFETCH finds a column by its name and type, so these must match what the test and
        // ExpectedFromRow fetch.
        QTest::addColumn<int>("pixels");
        QTest::addColumn<const void *>("drawing");
        QTest::addColumn<int>("factor");
        const struct {
            int pixels;
            art::Xpm drawing;
            int factor;
        } sizes[] = {{16, art::app_icon_16, 1}, {22, art::app_icon_22, 1},
                     {32, art::app_icon_32, 1}, {48, art::app_icon_48, 1},
                     {64, art::app_icon_32, 2}, {128, art::app_icon_32, 4},
                     {256, art::app_icon_32, 8}};
        for (const auto &size : sizes)
            QTest::addRow("%d px", size.pixels)
                << size.pixels << static_cast<const void *>(size.drawing.data()) << size.factor;
    }

    // QFETCH reads the row being played, so this may be called only from a test whose rows have
    // the drawing and factor columns. The cast undoes the one made when the row was added.
    static QImage ExpectedFromRow(int pixels) {
        QFETCH(const void *, drawing);
        QFETCH(int, factor);
        return Expected(static_cast<const char *const *>(drawing), factor, pixels);
    }

  private slots:
    void installedTheme_data() { Sizes(); }
    void installedTheme() {
        QFETCH(int, pixels);
        const QByteArray prefix = qgetenv("INSTALL_PREFIX");
        // With an empty prefix the path would start at /share, and the test would judge whatever
        // stands there.
        QVERIFY2(!prefix.isEmpty(), "INSTALL_PREFIX names no installed tree");
        // Both places of %2 take the size: the 48 px row reads hicolor/48x48/apps.
        const QString path = QString("%1/share/icons/hicolor/%2x%2/apps/tyupalka.png")
                                 .arg(QString::fromLocal8Bit(prefix))
                                 .arg(pixels);
        const QImage icon(path);
        QVERIFY2(!icon.isNull(), qPrintable("cannot read " + path));
        const QString difference = Difference(icon, ExpectedFromRow(pixels));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The icon the Windows program carries, at each size Windows picks from 96 to 192 dpi and
    // for Explorer's large views: 32-bit colour with alpha, the largest as a PNG. A size with no
    // drawing that divides it is the next smaller drawing centred on a transparent square.
    void windowsIcon_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<const void *>("drawing");
        QTest::addColumn<int>("factor");
        // The sizes with a margin are 20 (16 and 2 px at each side), 24 (22 and 1 px) and 40 (32
        // and 4 px).
        const struct {
            int pixels;
            art::Xpm drawing;
            int factor;
        } icons[] = {{16, art::app_icon_16, 1}, {20, art::app_icon_16, 1},
                     {24, art::app_icon_22, 1}, {32, art::app_icon_32, 1},
                     {40, art::app_icon_32, 1}, {48, art::app_icon_48, 1},
                     {64, art::app_icon_32, 2}, {256, art::app_icon_32, 8}};
        for (const auto &icon : icons)
            QTest::addRow("%d px", icon.pixels)
                << icon.pixels << static_cast<const void *>(icon.drawing.data()) << icon.factor;
    }
    void windowsIcon() {
        QFETCH(int, pixels);
        const QString path = WINDOWS_ICON_DIR "/tyupalka.ico";
        const QByteArray ico = Contents(path);
        // The header takes 6 bytes, the last two of them the number of entries read next.
        QVERIFY2(ico.size() >= 6, qPrintable("cannot read " + path));
        const int count = qFromLittleEndian<quint16>(ico.constData() + 4);
        QList<int> found;
        for (int index = 0; index < count; ++index) {
            const char *entry = ico.constData() + 6 + 16 * index;
            // Entries of 16 bytes follow the header: the one at index 2 starts at 38, so the file
            // must have at least 54 bytes before its width is read.
            QVERIFY2(6 + 16 * (index + 1) <= ico.size(), "the directory runs past the end");
            // A width of 256 is written as 0.
            if ((quint8(entry[0]) == 0 ? 256 : quint8(entry[0])) == pixels)
                found << index;
        }
        // A size stored twice would leave it to the reader which picture is shown; a missing one
        // would leave found.first() nothing to return.
        QCOMPARE(found.size(), 1);
        const char *entry = ico.constData() + 6 + 16 * found.first();
        // Within an entry, offset 6 holds the bits per pixel, 8 the picture's length in bytes and
        // 12 its place from the start of the file.
        QCOMPARE(qFromLittleEndian<quint16>(entry + 6), quint16(32));
        const auto size = qFromLittleEndian<quint32>(entry + 8);
        const auto offset = qFromLittleEndian<quint32>(entry + 12);
        QVERIFY2(offset + size <= quint32(ico.size()), "a picture runs past the end");
        const QByteArray data = ico.mid(offset, size);
        QImage picture;
        if (pixels == 256) {
            QVERIFY2(data.startsWith("\x89PNG"), "the 256 px picture is no PNG");
            picture = QImage::fromData(data, "PNG");
            QVERIFY2(picture.hasAlphaChannel(), "the 256 px picture has no alpha");
        } else {
            // The smaller pictures are bitmaps, whose own header repeats the colour depth at
            // offset 14; it must agree with the directory.
            QCOMPARE(qFromLittleEndian<quint16>(data.constData() + 14), quint16(32));
            // A bitmap in an icon has no file header of its own, so it is read through the whole
            // file, by its index in the directory.
            QImageReader reader(path, "ico");
            QVERIFY(reader.jumpToImage(found.first()));
            picture = reader.read();
        }
        QVERIFY2(!picture.isNull(), "the picture cannot be read");
        const QString difference = Difference(picture, ExpectedFromRow(pixels));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Each picture's type names its size; some sizes are stored twice, once as the retina
    // picture of half their size.
    void macIcon_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<const void *>("drawing");
        QTest::addColumn<int>("factor");
        const struct {
            const char *type;
            int pixels;
            art::Xpm drawing;
            int factor;
        } types[] = {{"icp4", 16, art::app_icon_16, 1},  {"icp5", 32, art::app_icon_32, 1},
                     {"ic11", 32, art::app_icon_32, 1},  {"ic12", 64, art::app_icon_32, 2},
                     {"ic07", 128, art::app_icon_32, 4}, {"ic13", 256, art::app_icon_32, 8},
                     {"ic08", 256, art::app_icon_32, 8}};
        for (const auto &type : types)
            QTest::addRow("%s", type.type)
                << QByteArray(type.type) << type.pixels
                << static_cast<const void *>(type.drawing.data()) << type.factor;
    }
    void macIcon() {
        QFETCH(QByteArray, type);
        QFETCH(int, pixels);
        const QByteArray icns = Contents(ICON_DIR "/tyupalka.icns");
        QCOMPARE(icns.left(4), QByteArray("icns"));
        // The length in the header is big-endian and counts the whole file, these first 8 bytes
        // included.
        QCOMPARE(qFromBigEndian<quint32>(icns.constData() + 4), quint32(icns.size()));
        QList<QByteArray> found;
        for (qsizetype at = 8; at < icns.size();) {
            QVERIFY2(at + 8 <= icns.size(), "a picture's header runs past the end");
            const auto length = qFromBigEndian<quint32>(icns.constData() + at + 4);
            // A length counts the picture's own 8-byte header. One below 8 would make the data's
            // length negative, and 0 would keep the loop at the same place for ever.
            QVERIFY2(length >= 8 && at + length <= icns.size(), "a picture runs past the end");
            if (icns.mid(at, 4) == type)
                found << icns.mid(at + 8, length - 8);
            at += length;
        }
        QCOMPARE(found.size(), 1);
        const QImage picture = QImage::fromData(found.first(), "PNG");
        QVERIFY2(!picture.isNull(), "the picture is no PNG");
        QCOMPARE(picture.width(), pixels);
        const QString difference = Difference(picture, ExpectedFromRow(pixels));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

// Runs without a GUI application, so no display is needed; QImage works without one.
QTEST_GUILESS_MAIN(AppIconsTest)
#include "app_icons_test.moc"
