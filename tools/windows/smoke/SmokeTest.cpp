// What the Windows build must get right before the project's own code is ported to it: widgets draw
// text on the offscreen platform (the window tests run there), files opened in binary mode keep
// every byte (the menu file is binary), and pictures decode through Qt's image plugins and through
// libturbojpeg (the editor's JPEG path).
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <stb_image.h>
#include <stb_image_resize.h>
#include <turbojpeg.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace {

// Pixels of an image that differ from its background colour, with some room for the smoothing of
// the edges of frames.
int inkPixels(const QImage& image, QRect area, QColor background) {
    int count = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - background.red()) + qAbs(c.green() - background.green()) +
                    qAbs(c.blue() - background.blue()) >
                96)
                ++count;
        }
    return count;
}

// A picture with smooth gradients, which JPEG keeps within a few levels.
QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 255 / (width - 1), y * 255 / (height - 1), 128));
    return image;
}

int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            largest =
                std::max({largest, qAbs(p.red() - q.red()), qAbs(p.green() - q.green()), qAbs(p.blue() - q.blue())});
        }
    return largest;
}

QByteArray readWhole(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes text mode changes on Windows: a line feed (written as CR LF), a carriage return before
// one, and Ctrl+Z (read as the end of the file).
const QByteArray kAwkwardBytes("\x0a\x1a\x0d\x0a\x00\x1a\xff\x0a", 8);

}  // namespace

class SmokeTest : public QObject {
    Q_OBJECT

private slots:
    void pluginsAreFound();
    void fontsAreFound_data();
    void fontsAreFound();
    void widgetsDrawText();
    void mouseAndKeysReachWidgets();
    void binaryFilesKeepEveryByte_data();
    void binaryFilesKeepEveryByte();
    void textModeIsWindows();
    void picturesDecode_data();
    void picturesDecode();
    void turboJpegDecodes();
    void stbDecodesAndResizes();
};

// The platform, the style and the image formats are plugins, found from the folder of Qt6Core.dll:
// a deployment that misses one of them still starts, without them.
void SmokeTest::pluginsAreFound() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QVERIFY2(QStyleFactory::keys().contains(QStringLiteral("windowsvista"), Qt::CaseInsensitive),
             qPrintable(QStyleFactory::keys().join(u',')));
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const char* format : {"png", "jpeg", "gif"}) QVERIFY2(formats.contains(format), format);
}

// The faces the editor's pages ask for, which the Wine prefix's font folder must hold: Windows' own
// are not there.
void SmokeTest::fontsAreFound_data() {
    QTest::addColumn<QString>("family");
    for (const char* family : {"Tahoma", "Liberation Sans", "DejaVu Sans", "IPAGothic"})
        QTest::newRow(family) << QString::fromLatin1(family);
}

void SmokeTest::fontsAreFound() {
    QFETCH(QString, family);
    QStringList families = QFontDatabase::families();
    for (QString& name : families)
        if (const qsizetype foundry = name.indexOf(QLatin1String(" [")); foundry > 0) name.truncate(foundry);
    QVERIFY2(families.contains(family, Qt::CaseInsensitive), qPrintable(families.join(u',')));
}

void SmokeTest::widgetsDrawText() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("FRIES 350°F"));
    auto* empty = new QLabel;
    // Without a font Qt draws a box for every character: the same ink for narrow letters as for
    // wide ones.
    auto* narrow = new QLabel(QStringLiteral("iiiiiiii"));
    auto* wide = new QLabel(QStringLiteral("WWWWWWWW"));
    auto* table = new QTableWidget(2, 2);
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("NUGGETS")));
    for (QWidget* widget : std::initializer_list<QWidget*>{label, empty, narrow, wide, table})
        layout->addWidget(widget);
    window.resize(320, 320);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QFontInfo font(label->font());
    qInfo("GUI font: %s, %d px", qPrintable(font.family()), font.pixelSize());
    const QColor background = label->palette().color(label->backgroundRole());
    const auto ink = [&](QLabel* l) { return inkPixels(l->grab().toImage(), l->rect(), background); };
    QCOMPARE(ink(empty), 0);
    QVERIFY2(ink(label) > 40, "the label drew no text");
    QVERIFY2(
        ink(narrow) > 0 && 2 * ink(wide) > 3 * ink(narrow),
        qPrintable(QStringLiteral("letters drawn as boxes? ink of i: %1, of W: %2").arg(ink(narrow)).arg(ink(wide))));

    const QImage viewport = table->viewport()->grab().toImage();
    const QColor base = table->palette().color(QPalette::Base);
    const QRect filled = table->visualItemRect(table->item(0, 0)).adjusted(2, 2, -2, -2);
    const QRect blank = table->visualRect(table->model()->index(1, 1)).adjusted(2, 2, -2, -2);
    QCOMPARE(inkPixels(viewport, blank, base), 0);
    QVERIFY2(inkPixels(viewport, filled, base) > 40, "the table drew no text in its cell");
}

// As in the window tests: the window becomes active, and clicks and keys go through the window
// system interface (QTEST_QPA_MOUSE_HANDLING), as a user's do.
void SmokeTest::mouseAndKeysReachWidgets() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("Save"));
    auto* name = new QLineEdit;
    layout->addWidget(button);
    layout->addWidget(name);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    int clicks = 0;
    connect(button, &QPushButton::clicked, this, [&] { ++clicks; });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QTest::mouseClick(name, Qt::LeftButton);
    QVERIFY(name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("FRIES"));
    QTest::keyClick(name, Qt::Key_Backspace);
    QCOMPARE(name->text(), QStringLiteral("FRIE"));
}

void SmokeTest::binaryFilesKeepEveryByte_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("QFile") << "QFile";
    QTest::newRow("std::fstream binary") << "fstream";
    QTest::newRow("stdio wb/rb") << "stdio";
}

void SmokeTest::binaryFilesKeepEveryByte() {
    QFETCH(QString, way);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("menu.cbr"));
    const std::string native = QFile::encodeName(path).toStdString();
    QByteArray back;

    if (way == "QFile") {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(kAwkwardBytes), kAwkwardBytes.size());
        out.close();
        back = readWhole(path);
    } else if (way == "fstream") {
        {
            std::ofstream out(native, std::ios::binary);
            out.write(kAwkwardBytes.constData(), kAwkwardBytes.size());
            QVERIFY(out.good());
        }
        std::ifstream in(native, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        back = QByteArray(bytes.data(), qsizetype(bytes.size()));
    } else {
        std::FILE* out = std::fopen(native.c_str(), "wb");
        QVERIFY(out);
        QCOMPARE(std::fwrite(kAwkwardBytes.constData(), 1, kAwkwardBytes.size(), out), size_t(kAwkwardBytes.size()));
        std::fclose(out);
        std::FILE* in = std::fopen(native.c_str(), "rb");
        QVERIFY(in);
        char buffer[64];
        back = QByteArray(buffer, qsizetype(std::fread(buffer, 1, sizeof buffer, in)));
        std::fclose(in);
    }
    QCOMPARE(back.toHex(' '), kAwkwardBytes.toHex(' '));
    QCOMPARE(readWhole(path).toHex(' '), kAwkwardBytes.toHex(' '));
}

// The other side of the test above: without the binary mode the C runtime changes the bytes, so the
// test above would see a file opened in text mode.
void SmokeTest::textModeIsWindows() {
#ifndef Q_OS_WIN
    QSKIP("text mode is binary mode outside Windows");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string native = QFile::encodeName(dir.filePath(QStringLiteral("text.txt"))).toStdString();
    {
        std::ofstream out(native);
        out.write(kAwkwardBytes.constData(), kAwkwardBytes.size());
    }
    const QByteArray onDisk = readWhole(QString::fromStdString(native));
    QCOMPARE(onDisk.size(),
             kAwkwardBytes.size() + 3);  // a CR before each of the three LFs
    std::FILE* in = std::fopen(native.c_str(), "r");
    QVERIFY(in);
    char buffer[64];
    const size_t read = std::fread(buffer, 1, sizeof buffer, in);
    std::fclose(in);
    QCOMPARE(QByteArray(buffer, qsizetype(read)), QByteArray("\x0a", 1));  // CR LF read as LF, then Ctrl+Z ends it
#endif
}

void SmokeTest::picturesDecode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<int>("tolerance");

    const QImage picture = gradient(70, 70);
    for (const char* format : {"png", "jpeg"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        writer.setQuality(95);
        QVERIFY2(writer.write(picture), qPrintable(writer.errorString()));
        QTest::newRow(format) << bytes << picture << (QByteArray(format) == "png" ? 0 : 12);
    }
    // Qt writes no GIF: a 1 x 1 one by hand, its one pixel red from a colour table of red, black.
    const QByteArray gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
        ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
        35);
    QImage red(1, 1, QImage::Format_RGB888);
    red.fill(Qt::red);
    QTest::newRow("gif") << gif << red << 0;
}

void SmokeTest::picturesDecode() {
    QFETCH(QByteArray, bytes);
    QFETCH(QImage, expected);
    QFETCH(int, tolerance);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), expected.size());
    QCOMPARE_LE(largestDifference(image, expected), tolerance);
}

// The editor's own JPEG decoder: libturbojpeg, with a picture it encoded itself.
void SmokeTest::turboJpegDecodes() {
    const QImage picture = gradient(96, 64);
    tjhandle encoder = tjInitCompress();
    QVERIFY(encoder);
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    const int encoded = tjCompress2(encoder, picture.constBits(), picture.width(), int(picture.bytesPerLine()),
                                    picture.height(), TJPF_RGB, &jpeg, &jpegSize, TJSAMP_444, 95, 0);
    tjDestroy(encoder);
    QVERIFY2(encoded == 0, tjGetErrorStr2(nullptr));
    const QByteArray bytes(reinterpret_cast<const char*>(jpeg), qsizetype(jpegSize));
    tjFree(jpeg);

    tjhandle decoder = tjInitDecompress();
    QVERIFY(decoder);
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    QCOMPARE(
        tjDecompressHeader3(decoder, data, (unsigned long)bytes.size(), &width, &height, &subsampling, &colourspace),
        0);
    QCOMPARE(QSize(width, height), picture.size());
    QImage decoded(width, height, QImage::Format_RGB888);
    const int result = tjDecompress2(decoder, data, (unsigned long)bytes.size(), decoded.bits(), width,
                                     int(decoded.bytesPerLine()), height, TJPF_RGB, 0);
    const QString error = QString::fromLocal8Bit(tjGetErrorStr2(decoder));
    tjDestroy(decoder);
    QVERIFY2(result == 0, qPrintable(error));
    QCOMPARE_LE(largestDifference(decoded, picture), 12);

    // Cut short, it must fail, not decode grey: the editor reports such a file.
    decoder = tjInitDecompress();
    QImage cut(width, height, QImage::Format_RGB888);
    const int truncated = tjDecompress2(decoder, data, (unsigned long)bytes.size() / 2, cut.bits(), width,
                                        int(cut.bytesPerLine()), height, TJPF_RGB, TJFLAG_STOPONWARNING);
    tjDestroy(decoder);
    QVERIFY(truncated != 0);
}

// The core's picture path: stb_image and stb_image_resize, from the archive built for Windows.
void SmokeTest::stbDecodesAndResizes() {
    const QImage picture = gradient(70, 70);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, "png"));

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.constData()),
                                                  int(png.size()), &width, &height, &channels, 3);
    QVERIFY2(pixels, stbi_failure_reason());
    QCOMPARE(QSize(width, height), picture.size());
    const QImage decoded = QImage(pixels, width, height, width * 3, QImage::Format_RGB888).copy();
    QCOMPARE(largestDifference(decoded, picture), 0);

    QImage half(35, 35, QImage::Format_RGB888);
    QCOMPARE(stbir_resize_uint8(pixels, width, height, width * 3, half.bits(), 35, 35, int(half.bytesPerLine()), 3), 1);
    stbi_image_free(pixels);
    QCOMPARE_LE(largestDifference(half, gradient(35, 35)), 8);
}

QTEST_MAIN(SmokeTest)
#include "SmokeTest.moc"
