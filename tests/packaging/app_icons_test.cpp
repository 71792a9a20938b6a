#include "art/art.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

// The icons as installed and as the Windows and macOS executables carry them: every size is the
// drawing of that size, or a whole-pixel enlargement of the 32 × 32 drawing.
namespace {

QImage Expected(const char *const *drawing, int factor) {
    const QImage source = QImage(drawing).convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size() * factor, QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            result.setPixel(x, y, source.pixel(x / factor, y / factor));
    return result;
}

// Fully transparent pixels are equal whatever colour they carry.
QString Difference(const QImage &actual, const QImage &expected) {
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
            if (a != e && (qAlpha(a) != 0 || qAlpha(e) != 0))
                return QString("pixel (%1, %2) is #%3 instead of #%4")
                    .arg(x)
                    .arg(y)
                    .arg(a, 8, 16, QChar('0'))
                    .arg(e, 8, 16, QChar('0'));
        }
    return {};
}

QByteArray Contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class AppIconsTest : public QObject {
    Q_OBJECT

    static void Sizes() {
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

    static QImage ExpectedFromRow() {
        QFETCH(const void *, drawing);
        QFETCH(int, factor);
        return Expected(static_cast<const char *const *>(drawing), factor);
    }

  private slots:
    void installedTheme_data() { Sizes(); }
    void installedTheme() {
        QFETCH(int, pixels);
        const QByteArray prefix = qgetenv("INSTALL_PREFIX");
        QVERIFY2(!prefix.isEmpty(), "INSTALL_PREFIX names no installed tree");
        const QString path = QString("%1/share/icons/hicolor/%2x%2/apps/tyupalka.png")
                                 .arg(QString::fromLocal8Bit(prefix))
                                 .arg(pixels);
        const QImage icon(path);
        QVERIFY2(!icon.isNull(), qPrintable("cannot read " + path));
        const QString difference = Difference(icon, ExpectedFromRow());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The icon the Windows program carries, at each size Windows picks from.
    void windowsIcon_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<const void *>("drawing");
        QTest::addColumn<int>("factor");
        const struct {
            const char *file;
            int pixels;
            art::Xpm drawing;
            int factor;
        } icons[] = {{"tyupalka", 16, art::app_icon_16, 1},
                     {"tyupalka", 22, art::app_icon_22, 1},
                     {"tyupalka", 32, art::app_icon_32, 1},
                     {"tyupalka", 48, art::app_icon_48, 1},
                     {"tyupalka", 64, art::app_icon_32, 2}};
        for (const auto &icon : icons)
            QTest::addRow("%s %d px", icon.file, icon.pixels)
                << QString(icon.file) << icon.pixels
                << static_cast<const void *>(icon.drawing.data()) << icon.factor;
    }
    void windowsIcon() {
        QFETCH(QString, file);
        QFETCH(int, pixels);
        QImageReader reader(QString(WINDOWS_ICON_DIR "/%1.ico").arg(file), "ico");
        QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
        QList<QImage> found;
        for (int index = 0; index < reader.imageCount(); ++index) {
            QVERIFY(reader.jumpToImage(index));
            const QImage picture = reader.read();
            QVERIFY2(!picture.isNull(), qPrintable(reader.errorString()));
            if (picture.width() == pixels)
                found << picture;
        }
        QCOMPARE(found.size(), 1);
        const QString difference = Difference(found.first(), ExpectedFromRow());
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
        QCOMPARE(qFromBigEndian<quint32>(icns.constData() + 4), quint32(icns.size()));
        QList<QByteArray> found;
        for (qsizetype at = 8; at < icns.size();) {
            QVERIFY2(at + 8 <= icns.size(), "a picture's header runs past the end");
            const auto length = qFromBigEndian<quint32>(icns.constData() + at + 4);
            QVERIFY2(length >= 8 && at + length <= icns.size(), "a picture runs past the end");
            if (icns.mid(at, 4) == type)
                found << icns.mid(at + 8, length - 8);
            at += length;
        }
        QCOMPARE(found.size(), 1);
        const QImage picture = QImage::fromData(found.first(), "PNG");
        QVERIFY2(!picture.isNull(), "the picture is no PNG");
        QCOMPARE(picture.width(), pixels);
        const QString difference = Difference(picture, ExpectedFromRow());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

QTEST_GUILESS_MAIN(AppIconsTest)
#include "app_icons_test.moc"
