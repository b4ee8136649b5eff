// The image list dialog: importing picture files, deleting pictures, choosing a product's one.
#include <fcntl.h>
#include <sys/stat.h>
#include <turbojpeg.h>
#include <unistd.h>
#include <zlib.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "MenuFiles.h"
#include "UiTestSupport.h"
#include "file/MenuFile.h"
#include "ui/app/frmMain.h"
#include "ui/pictures/PictureDecoding.h"
#include "ui/pictures/PictureImages.h"
#include "ui/pictures/PictureImport.h"
#include "ui/pictures/frmImageList.h"

namespace {

// File, Open of `path`, answering No at the save question.
void openThroughTheMenu(QWidget& w, ScriptedPrompts& prompts, const QString& path) {
    prompts.answers << Prompts::Answer::No;
    prompts.files << path;
    control<QAction>(&w, "msiOpen")->trigger();
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("Save menu file?"));
}

// Opens, as the operator would, a menu file made with `pictures` pictures.
void openMenuWithPictures(QWidget& w, ScriptedPrompts& prompts, const QTemporaryDir& dir, int pictures) {
    TestMenu menu(pictures);
    const QString path = dir.filePath(QStringLiteral("pictures%1.cbr").arg(pictures));
    QVERIFY(writeMenuFile(QFile::encodeName(path).toStdString(), *menu.library, *menu.groups, menu.images).ok);
    openThroughTheMenu(w, prompts, path);
}

// Runs `steps` on the image list dialog that `open` brings up, then makes sure it is closed.
void withDialog(const std::function<void()>& open, const std::function<void(frmImageList&)>& steps) {
    onNextModal([steps](QWidget* modal) {
        auto* dialog = qobject_cast<frmImageList*>(modal);
        if (dialog) steps(*dialog);
        if (modal->isVisible()) static_cast<QDialog*>(modal)->reject();
    });
    open();
}

void clickTile(frmImageList& d, int index, bool twice = false) {
    auto* tiles = control<QListWidget>(&d, "lvImages");
    QListWidgetItem* item = tiles->item(index);
    tiles->scrollToItem(item);
    const QPoint at = tiles->visualItemRect(item).center();
    if (twice) QTest::mouseDClick(tiles->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    else QTest::mouseClick(tiles->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

// A picture file the test draws: `width` x `height`, left half opaque red, right half fully
// transparent, or any solid colour.
QString writePicture(const QTemporaryDir& dir, const QString& name, int width, int height, const char* format,
                     QColor colour = QColor(Qt::red), bool transparentRightHalf = false) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    if (transparentRightHalf) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(width / 2, 0, width - width / 2, height, Qt::transparent);
    }
    const QString path = dir.filePath(name);
    QImageWriter writer(path, format);
    if (!writer.write(image)) qWarning("could not write %s: %s", qPrintable(path), qPrintable(writer.errorString()));
    return path;
}

QString writeBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

// A PNG chunk's CRC, over its type and data: zlib's CRC-32.
quint32 chunkCrc(const QByteArray& typeAndData) {
    return quint32(::crc32(0, reinterpret_cast<const Bytef*>(typeAndData.constData()), uInt(typeAndData.size())));
}

// A PNG whose header claims 60000 x 60000 pixels of 16 bits a channel: far more than memory should hold.
QByteArray enormousPng() {
    QImage tiny(1, 1, QImage::Format_RGB32);
    tiny.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tiny.save(&buffer, "PNG");
    // IHDR follows the 8-byte signature: length (4), "IHDR" (4), width (4), height (4), ...
    const auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i) png[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
    };
    put32(16, 60000);
    put32(20, 60000);
    png[24] = 16;  // 16 bits a channel: read whole, not row by row
    put32(29, chunkCrc(png.mid(12, 17)));
    return png;
}

// A picture with detail, so that a JPEG of it has real scan data to cut.
QImage noisy(int width, int height, quint32 seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, qRgb(x * 255 / width, (seed >> 24) & 0xFF, y * 255 / height));
        }
    return image;
}

QByteArray encoded(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image)) qWarning("could not encode %s: %s", format, qPrintable(writer.errorString()));
    return bytes;
}

// A JPEG whose frame header claims `width` x `height`: a few kilobytes that announce a huge picture.
QByteArray forgedJpeg(int width, int height, bool progressive) {
    QByteArray jpeg = encoded(noisy(64, 64, 7), "jpg", progressive);
    for (int at = 2; at + 9 < jpeg.size();) {
        const auto marker = quint8(jpeg[at + 1]);
        if (marker == 0xC0 || marker == 0xC2) {
            jpeg[at + 5] = char(height >> 8), jpeg[at + 6] = char(height);
            jpeg[at + 7] = char(width >> 8), jpeg[at + 8] = char(width);
            return jpeg;
        }
        at += 2 + ((quint8(jpeg[at + 2]) << 8) | quint8(jpeg[at + 3]));
    }
    qWarning("no frame header in the JPEG");
    return jpeg;
}

// A JPEG with an EXIF orientation tag (6: the camera was turned right; show it turned back).
QByteArray withOrientation(const QByteArray& jpeg, quint16 orientation) {
    QByteArray tiff("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 18);
    tiff.append(char(orientation)).append('\0').append(QByteArray(6, '\0'));
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    app1.append(char((exif.size() + 2) >> 8)).append(char(exif.size() + 2));
    return jpeg.left(2) + app1 + exif + jpeg.mid(2);
}

// A GIF of `width` x `height` from a 128-colour palette, its LZW codes kept at 8 bits by a clear
// code every 100 pixels, so that no encoder is needed.
QByteArray gifOf(int width, int height) {
    QByteArray gif("GIF89a");
    const auto le16 = [&](int v) { gif.append(char(v & 0xFF)).append(char(v >> 8)); };
    le16(width), le16(height), gif.append(char(0x86)).append('\0').append('\0');
    for (int i = 0; i < 128; ++i) gif.append(char(i * 2)).append(char(255 - i * 2)).append(char(i));
    gif.append(',');
    le16(0), le16(0), le16(width), le16(height), gif.append('\0');
    gif.append(char(7));
    QByteArray codes;
    for (int i = 0; i < width * height; ++i) {
        if (i % 100 == 0) codes.append(char(128));  // clear
        codes.append(char((i / width + i % width) % 128));
    }
    codes.append(char(129));  // end of information
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append('\0').append(';');
    return gif;
}

// The stored picture next to what Qt's own reader makes of the file, resized the same way.
int largestDifference(const Picture& stored, const QString& file) {
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const Picture reference = Utility_imageResize(toPicture(reader.read()), 70, 70);
    int largest = 0;
    for (int y = 10; y < 70; y += 15)
        for (int x = 10; x < 70; x += 15) {
            const Colour a = stored.pixel(x, y), b = reference.pixel(x, y);
            largest =
                std::max({largest, std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
        }
    return largest;
}

// Holds the import's workers where a test wants them: `hook` runs on each worker before its file is
// read. Everything a worker may still touch lives in `shared`, so a batch that outlives the test's
// steps finds it; the pool is drained before the hook goes.
struct WorkerHold {
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        QStringList started;
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();

    // Files whose names contain `held` wait for release().
    void hold(const QString& held) {
        PictureImport::setWorkerHook([shared = shared, held](const QString& file) {
            std::unique_lock lock(shared->mutex);
            shared->started << QFileInfo(file).fileName();
            shared->changed.notify_all();
            if (file.contains(held)) shared->changed.wait(lock, [&] { return shared->open; });
        });
    }
    // The file `last` is not read before `first` has started.
    void finishLast(const QString& last, const QString& first) {
        PictureImport::setWorkerHook([shared = shared, last, first](const QString& file) {
            std::unique_lock lock(shared->mutex);
            shared->started << QFileInfo(file).fileName();
            shared->changed.notify_all();
            if (file.endsWith(last)) shared->changed.wait(lock, [&] { return shared->started.contains(first); });
        });
    }
    void release() {
        const std::lock_guard lock(shared->mutex);
        shared->open = true;
        shared->changed.notify_all();
    }
    ~WorkerHold() {
        release();
        PictureImport::workers().waitForDone();
        PictureImport::setWorkerHook({});
    }
};

// Runs `act` once the import's progress dialog is on screen and `ready` holds. Gives up after
// `patience` (a broken import would otherwise wait for ever) and says so.
void whenProgressShows(const std::function<bool()>& ready, const std::function<void(QProgressDialog&)>& act,
                       const std::function<void()>& onGivingUp) {
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        const bool due = progress && progress->isVisible() && ready();
        if (!due && clock->elapsed() < 30000) return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (due) act(*progress);
        else onGivingUp();
    });
    timer->start();
}

// A file and the message its import must give.
struct Refusal {
    QString file;
    QString message;
};

// The forged JPEG headers of a few kilobytes that once took gigabytes: refused at the header when
// their declared decode is beyond the budget, else where their data stops.
std::vector<Refusal> forgedJpegs(const QTemporaryDir& dir, const QString& prefix) {
    const struct {
        int side;
        bool progressive;
        const char* reason;
    } forged[] = {
        {32000, true, "the picture is too large (32000 \u00D7 32000)"},
        {45000, true, "the picture is too large (45000 \u00D7 45000)"},
        {16000, true, "the file is damaged (it ends early)"},
        {45000, false, "the file is damaged (it ends early)"},
    };
    std::vector<Refusal> rows;
    for (const auto& f : forged) {
        const QString name = QStringLiteral("%1%2%3.jpg")
                                 .arg(prefix, f.progressive ? QStringLiteral("prog") : QStringLiteral("base"))
                                 .arg(f.side);
        rows.push_back({writeBytes(dir, name, forgedJpeg(f.side, f.side, f.progressive)),
                        name + QStringLiteral(": ") + QString::fromUtf8(f.reason)});
    }
    return rows;
}

// A PNG of 10.5 MB that declares 60000 x 60000 8-bit RGB pixels, all of them there: Qt reads it
// row by row into a reduced size within the budget, but has 10.8 GB of rows to inflate, which takes
// it half a minute. Made from one compressed run of 60 black rows, repeated: after a full flush
// deflate writes the same bytes for the same rows.
QByteArray slowPng() {
    constexpr quint32 side = 60000, rowsAtOnce = 60;
    const std::vector<Bytef> rows(std::size_t(1 + 3 * side) * rowsAtOnce, 0);  // filter 0, black
    z_stream z{};
    deflateInit(&z, 9);
    const auto compress = [&] {
        std::vector<Bytef> out(deflateBound(&z, uLong(rows.size())));
        z.next_in = const_cast<Bytef*>(rows.data());
        z.avail_in = uInt(rows.size());
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        deflate(&z, Z_FULL_FLUSH);
        out.resize(out.size() - z.avail_out);
        return QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size()));
    };
    const QByteArray first = compress(), again = compress();
    deflateEnd(&z);
    uLong adler = adler32(1, nullptr, 0);
    const uLong once = adler32(1, rows.data(), uInt(rows.size()));
    for (quint32 r = 0; r < side / rowsAtOnce; ++r) adler = adler32_combine(adler, once, z_off_t(rows.size()));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const auto be32 = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i) b[i] = char((v >> (24 - 8 * i)) & 0xFF);
        return b;
    };
    const auto chunk = [&](const char* type, const QByteArray& data) {
        const QByteArray body = QByteArray(type, 4) + data;
        png += be32(quint32(data.size())) + body + be32(chunkCrc(body));
    };
    chunk("IHDR", be32(side) + be32(side) + QByteArray("\x08\x02\x00\x00\x00", 5));
    chunk("IDAT", first);
    for (quint32 r = 1; r < side / rowsAtOnce; ++r) chunk("IDAT", again);
    chunk("IDAT", QByteArray("\x03\x00", 2) + be32(quint32(adler)));  // the last, empty block; the checksum
    chunk("IEND", {});
    return png;
}

}  // namespace

class ImageListTest : public WindowTest {
    Q_OBJECT
private slots:
    void importUntilTheListIsFull();
    void moreFilesThanPlacesLeft();
    void importStretchesAndFillsTransparency();
    void damagedFileKeepsTheEarlierImports();
    void refusedFilesNameTheFileAndWhy();
    void hostileFilesStayWithinMemory();
    void picturesWithinTheBudgetImport();
    void severalFilesKeepTheirOrder();
    void cancelLeavesTheListAsItWas();
    void decodesLeaveQtsOwnPoolFree();
    void picturesDroppedOnTheEditDialog();
    void tileZeroAndTheSelectionMode();
    void deleteRenumbersTheProducts();
    void pictureInUseOrNoAtTheQuestion();
    void historyKeysInTheDialogTakeBackItsPictureSteps();
    void importedPicturesSurviveSaveAndOpen();
    void pipeAmongThePicturesIsRefusedAtOnce();
    void stuckWorkersDoNotHoldBackTheNextImport();
    void cancelStopsALongDecode();

private:
    QTemporaryDir dir_;
};

void ImageListTest::importUntilTheListIsFull() {
    frmMain& w = window();
    QStringList files;
    for (int i = 0; i < 26; ++i)
        files << writePicture(dir_, QStringLiteral("p%1.png").arg(i), 80, 60, "png", QColor(i * 9, 100, 200));
    prompts.fileChoices << files;
    int tiles = 0;
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) {
                   QVERIFY(control<QWidget>(&d, "pnlEditImageListControls")->isVisible() &&
                           !control<QWidget>(&d, "pnlSelectImageControls")->isVisible());
                   QCOMPARE(control<QListWidget>(&d, "lvImages")->count(), 14);
                   click(control<QPushButton>(&d, "btnAddImage"));
                   tiles = control<QListWidget>(&d, "lvImages")->count();
                   click(control<QPushButton>(&d, "btnAddImage"));  // full now: no file dialog
               });
    QCOMPARE(tiles, 40);
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{40});
    QCOMPARE(prompts.filters.first(), QStringLiteral("Image Files (*.bmp *.jpg *.gif *.png);;All Files (*)"));
    QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Images list is full", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QVERIFY(prompts.errors.isEmpty());
}

void ImageListTest::moreFilesThanPlacesLeft() {
    frmMain& w = window();
    openMenuWithPictures(w, prompts, dir_, 37);  // three places left
    QStringList files;
    for (int i = 0; i < 5; ++i)
        files << writePicture(dir_, QStringLiteral("five%1.bmp").arg(i), 30, 30, "bmp", QColor(40 * i, 0, 0));
    prompts.fileChoices << files;
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) { click(control<QPushButton>(&d, "btnAddImage")); });
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{40});
    QCOMPARE(w.document().lstProductImages()[39].pixel(35, 35), Colour::opaque(80, 0, 0));  // the third file
    QVERIFY(prompts.take().isEmpty());
}

void ImageListTest::importStretchesAndFillsTransparency() {
    frmMain& w = window();
    const QString wide = writePicture(dir_, QStringLiteral("wide.png"), 100, 50, "png", QColor(Qt::red), true);
    static const char gif[] =
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x80\x00\x00\x00\x00,"
        "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    const QString tiny = writeBytes(dir_, QStringLiteral("tiny.gif"), QByteArray(gif, sizeof gif - 1));
    const QString photo = writePicture(dir_, QStringLiteral("photo.jpg"), 640, 480, "jpg", QColor(10, 200, 30));
    prompts.fileChoices << QStringList{wide, tiny, photo};
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) { click(control<QPushButton>(&d, "btnAddImage")); });
    QVERIFY(prompts.take().isEmpty());
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{17});
    const Picture& stretched = w.document().lstProductImages()[14];
    QCOMPARE(stretched.width(), 70);
    QCOMPARE(stretched.height(), 70);
    QCOMPARE(stretched.pixel(5, 5), Colour::opaque(255, 0, 0));
    QCOMPARE(stretched.pixel(5, 65), Colour::opaque(255, 0, 0));       // stretched over the full height
    QCOMPARE(stretched.pixel(65, 35), Colour::opaque(200, 200, 200));  // transparent became grey
    QCOMPARE(w.document().lstProductImages()[15].pixel(69, 69), Colour::opaque(0, 128, 0));
    const Colour green = w.document().lstProductImages()[16].pixel(35, 35);
    QVERIFY(std::abs(green.green - 200) <= 4 && green.red <= 16);
}

void ImageListTest::damagedFileKeepsTheEarlierImports() {
    frmMain& w = window();
    const QString first = writePicture(dir_, QStringLiteral("first.png"), 20, 20, "png", QColor(0, 0, 255));
    const QByteArray photo = encoded(noisy(200, 150, 3), "jpg");
    const QString damaged = writeBytes(dir_, QStringLiteral("photo7.jpg"), photo.left(photo.size() * 3 / 10));
    const QString later = writePicture(dir_, QStringLiteral("later.png"), 20, 20, "png");
    prompts.fileChoices << QStringList{first, damaged, later};
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) {
                   click(control<QPushButton>(&d, "btnAddImage"));
                   QCOMPARE(control<QListWidget>(&d, "lvImages")->count(), 15);
               });
    QCOMPARE(w.document().lstProductImages().size(),
             std::size_t{15});  // the first import stays, the later one is skipped
    QCOMPARE(w.document().lstProductImages()[14].pixel(10, 10), Colour::opaque(0, 0, 255));
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "photo7.jpg: the file is damaged (it ends early)", "", Prompts::Buttons::Ok,
                  Prompts::Icon::None);
    QVERIFY(QApplication::overrideCursor() == nullptr);  // the wait cursor is gone
}

void ImageListTest::refusedFilesNameTheFileAndWhy() {
    frmMain& w = window();
    const QByteArray photo = encoded(noisy(200, 150, 5), "jpg");
    const QByteArray gif = gifOf(64, 64);
    const QByteArray bmp = encoded(noisy(48, 48, 6), "bmp");
    const QByteArray png = encoded(noisy(48, 48, 8), "png");
    const QString notPicture = writeBytes(dir_, QStringLiteral("notes.png"), "shopping: oil, salt, potatoes\n");
    const QString empty = writeBytes(dir_, QStringLiteral("empty.bmp"), QByteArray());
    const QString gone = dir_.filePath(QStringLiteral("gone.jpg"));
    const auto platform = [](const QString& file) {
        QImageReader reader(file);
        reader.read();
        return QFileInfo(file).fileName() + QStringLiteral(": ") + reader.errorString();
    };
    QFile missing(gone);
    missing.open(QIODevice::ReadOnly);
    // 2 GB of nothing after the start of a JPEG, as a sparse file; a BMP of the tallest height.
    const QString sparse = writeBytes(dir_, QStringLiteral("sparse.jpg"), QByteArray("\xFF\xD8", 2));
    QVERIFY(QFile::resize(sparse, qint64(2) << 30));
    QByteArray tall("BM", 2);
    for (const quint32 word : {0u, 0u, 54u, 40u, 1u, 0x80000000u}) tall.append(reinterpret_cast<const char*>(&word), 4);
    tall.append("\x01\x00\x18\x00", 4).append(24, '\0');
    std::vector<Refusal> rows = forgedJpegs(dir_, QString());
    rows.insert(rows.end(), {
                                {writeBytes(dir_, QStringLiteral("cut.jpg"), photo.left(photo.size() * 3 / 10)),
                                 QStringLiteral("cut.jpg: the file is damaged (it ends early)")},
                                {writeBytes(dir_, QStringLiteral("half.gif"), gif.left(gif.size() / 2)),
                                 QStringLiteral("half.gif: the file is damaged (it ends early)")},
                                {writeBytes(dir_, QStringLiteral("half.bmp"), bmp.left(bmp.size() / 2)),
                                 QStringLiteral("half.bmp: the file is damaged (it ends early)")},
                                {writeBytes(dir_, QStringLiteral("half.png"), png.left(png.size() / 2)),
                                 QStringLiteral("half.png: the file is damaged (it ends early)")},
                                {writeBytes(dir_, QStringLiteral("huge.png"), enormousPng()),
                                 QStringLiteral("huge.png: the picture is too large (60000 \u00D7 60000)")},
                                {sparse, QStringLiteral("sparse.jpg: the file is damaged (it holds no picture)")},
                                {writeBytes(dir_, QStringLiteral("tall.bmp"), tall),
                                 QStringLiteral("tall.bmp: the picture is too large (1 \u00D7 2147483648)")},
                                {notPicture, platform(notPicture)},
                                {empty, platform(empty)},
                                {gone, QStringLiteral("gone.jpg: ") + missing.errorString()},
                            });
    for (const Refusal& row : rows) prompts.fileChoices << QStringList{row.file};
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) {
                   for (std::size_t i = 0; i < rows.size(); ++i) click(control<QPushButton>(&d, "btnAddImage"));
               });
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_PROMPT(shown[qsizetype(i)], rows[i].message, "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{14});
    QVERIFY(prompts.errors.isEmpty());
}

void ImageListTest::hostileFilesStayWithinMemory() {
#ifdef _WIN32
    QSKIP("the import probe reads the peak memory with Linux's getrusage");
#else
    // Before the budget these took 3 GB, past 8 GB, 0.8 GB and 140 MB; now the decoder stops at the
    // header or at the first missing byte. A process that imports nothing peaks at about 20 MB.
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps shadow memory for what the decoder reserves and a quarantine of what
    // it freed: some 85 MB for the worst file here.
    constexpr qint64 limitKb = 256 * 1024;
#else
    constexpr qint64 limitKb = 64 * 1024;
#endif
    for (const Refusal& row : forgedJpegs(dir_, QStringLiteral("m"))) {
        // A process of its own for each file: peak memory is a high-water mark of the whole process.
        QProcess probe;
        probe.start(QStringLiteral(IMPORT_PROBE_PATH), {row.file});
        QVERIFY(probe.waitForFinished(120000));
        const QStringList lines =
            QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], row.message);
        QVERIFY2(probe.readAllStandardError().isEmpty(), "nothing on stderr for a refused file");
        const qint64 peakKb = lines[1].toLongLong();
        QVERIFY2(peakKb > 0 && peakKb < limitKb,
                 qPrintable(QStringLiteral("%1: peak %2 kB").arg(row.file).arg(peakKb)));
    }
#endif
}

void ImageListTest::picturesWithinTheBudgetImport() {
    frmMain& w = window();
    // A complete 6000 x 6000 24-bit BMP (108 MB, most of it a hole in the file: black) whose
    // bottom rows are blue. Qt's own 128 MB limit refused it.
    const QString big = dir_.filePath(QStringLiteral("big.bmp"));
    {
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray header = encoded(QImage(1, 1, QImage::Format_RGB32), "bmp").left(54);
        const auto put32 = [&](int at, quint32 v) {
            for (int i = 0; i < 4; ++i) header[at + i] = char((v >> (8 * i)) & 0xFF);
        };
        put32(2, 54 + 18000 * 6000), put32(18, 6000), put32(22, 6000), put32(34, 18000 * 6000);
        file.write(header);
        QByteArray blue(18000 * 200, '\0');
        for (qsizetype i = 0; i < blue.size(); i += 3) blue[i] = char(255);
        file.write(blue);
        QVERIFY(file.resize(54 + qint64(18000) * 6000));
    }
    // JPEGs in the forms cameras and editors write, each next to Qt's own reading of it.
    QImage quadrants(600, 400, QImage::Format_RGB32);
    {
        QPainter painter(&quadrants);
        painter.fillRect(0, 0, 300, 200, QColor(220, 30, 30));
        painter.fillRect(300, 0, 300, 200, QColor(30, 200, 40));
        painter.fillRect(0, 200, 300, 200, QColor(40, 60, 210));
        painter.fillRect(300, 200, 300, 200, QColor(230, 220, 40));
    }
    const QString progressive = writeBytes(dir_, QStringLiteral("progressive.jpg"), encoded(quadrants, "jpg", true));
    const QString grey = writeBytes(dir_, QStringLiteral("grey.jpg"),
                                    encoded(quadrants.convertToFormat(QImage::Format_Grayscale8), "jpg"));
    const QString turned =
        writeBytes(dir_, QStringLiteral("turned.jpg"), withOrientation(encoded(quadrants, "jpg"), 6));
    QByteArray cmykPixels(600 * 400 * 4, '\0');
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x) {
            // Inverted, as Adobe writes CMYK: 255 is no ink.
            const int q = (y >= 200) * 2 + (x >= 300);
            const char* ink[] = {"\xFF\x20\x20\xFF", "\x20\xFF\xFF\xC0", "\xFF\xFF\x20\xFF", "\x80\x80\x80\xFF"};
            memcpy(cmykPixels.data() + (y * 600 + x) * 4, ink[q], 4);
        }
    unsigned char* cmykJpeg = nullptr;
    unsigned long cmykSize = 0;
    tjhandle compressor = tjInitCompress();
    QCOMPARE(tjCompress2(compressor, reinterpret_cast<const unsigned char*>(cmykPixels.constData()), 600, 0, 400,
                         TJPF_CMYK, &cmykJpeg, &cmykSize, TJSAMP_444, 90, 0),
             0);
    const QString cmyk = writeBytes(dir_, QStringLiteral("cmyk.jpg"),
                                    QByteArray(reinterpret_cast<char*>(cmykJpeg), qsizetype(cmykSize)));
    tjFree(cmykJpeg);
    tjDestroy(compressor);

    // A palette PNG, which Qt reads whole: resized from every pixel, not from a smoothed copy.
    const QString palette = writeBytes(dir_, QStringLiteral("palette.png"),
                                       encoded(noisy(600, 400, 11).convertToFormat(QImage::Format_Indexed8), "png"));

    prompts.fileChoices << QStringList{big, progressive, grey, turned, cmyk, palette};
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) { click(control<QPushButton>(&d, "btnAddImage")); });
    QVERIFY(prompts.take().isEmpty());
    const ImageList& images = w.document().lstProductImages();
    QCOMPARE(images.size(), std::size_t{20});
    QCOMPARE(images[14].pixel(35, 20), Colour::opaque(0, 0, 0));
    QVERIFY(images[14].pixel(35, 69).blue > 200 && images[14].pixel(35, 69).red == 0);
    // Turned a quarter clockwise for showing: the left column (red over blue) is now the top row,
    // blue on the left.
    QVERIFY(images[17].pixel(20, 20).blue > 200 && images[17].pixel(50, 20).red > 200);
    for (const auto& [index, file] : {std::pair{15, progressive}, {16, grey}, {17, turned}, {18, cmyk}})
        QVERIFY2(largestDifference(images[std::size_t(index)], file) <= 8, qPrintable(file));
    QVERIFY(largestDifference(images[19], palette) <= 1);
}

void ImageListTest::severalFilesKeepTheirOrder() {
    frmMain& w = window();
    QStringList files;
    for (int i = 0; i < 8; ++i)
        files << writePicture(dir_, QStringLiteral("order%1.png").arg(i), 40, 30, "png",
                              QColor(i * 30, 255 - i * 30, 100));
    WorkerHold hold;
    // With two workers or more, the first file is read only after the last one has started.
    if (PictureImport::workers().maxThreadCount() >= 2)
        hold.finishLast(QStringLiteral("order0.png"), QStringLiteral("order7.png"));
    prompts.fileChoices << files;
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) { click(control<QPushButton>(&d, "btnAddImage")); });
    QVERIFY(prompts.take().isEmpty());
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{22});
    for (int i = 0; i < 8; ++i)
        QCOMPARE(w.document().lstProductImages()[std::size_t(14 + i)].pixel(20, 20),
                 Colour::opaque(std::uint8_t(i * 30), std::uint8_t(255 - i * 30), 100));
}

// Cancel ends the import and takes back what it had added: the list is as it was, and there is no
// step to take back.
void ImageListTest::cancelLeavesTheListAsItWas() {
    frmMain& w = window();
    QStringList files;
    for (int i = 0; i < 5; ++i)
        files << writePicture(
            dir_, QStringLiteral("%1%2.png").arg(i < 2 ? QStringLiteral("quick") : QStringLiteral("held")).arg(i), 30,
            30, "png", QColor(50 * i, 0, 200));
    WorkerHold hold;
    hold.hold(QStringLiteral("held"));
    prompts.fileChoices << files;
    bool cancelled = false;
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) {
                   // Once the progress dialog is up with the two quick files added, Cancel it, then let the
                   // held workers go: what they read must not be added.
                   whenProgressShows([&] { return w.document().lstProductImages().size() == 16; },
                                     [&](QProgressDialog& progress) {
                                         QCOMPARE(progress.labelText(), QStringLiteral("Adding images..."));
                                         click(progress.findChild<QPushButton*>());
                                         cancelled = true;
                                         hold.release();
                                     },
                                     [&] { hold.release(); });
                   click(control<QPushButton>(&d, "btnAddImage"));
                   QCOMPARE(control<QListWidget>(&d, "lvImages")->count(), 14);
               });
    QVERIFY(cancelled);
    QVERIFY(prompts.take().isEmpty());
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{14});
    QVERIFY(!w.document().canUndo());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// Qt's drawing hands work to its global pool and waits for it. With every decode of an import
// busy (more files than that pool has threads, all held), work given to that pool still runs at
// once, and Cancel ends the import while the decodes are still running.
void ImageListTest::decodesLeaveQtsOwnPoolFree() {
    frmMain& w = window();
    const int count = std::min(26, QThreadPool::globalInstance()->maxThreadCount() + 1);
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << writePicture(dir_, QStringLiteral("busy%1.png").arg(i), 30, 30, "png", QColor(9 * i, 90, 9));
    WorkerHold hold;
    hold.hold(QStringLiteral("busy"));
    prompts.fileChoices << files;
    std::atomic<bool> ran{false};
    bool cancelled = false;
    QElapsedTimer sinceCancel;
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) {
                   whenProgressShows([&] { return true; },
                                     [&](QProgressDialog& progress) {
                                         QThreadPool::globalInstance()->start([&ran] { ran = true; });
                                         QTRY_VERIFY_WITH_TIMEOUT(ran, 3000);
                                         sinceCancel.start();
                                         click(progress.findChild<QPushButton*>());
                                         cancelled = true;
                                     },
                                     [&] { hold.release(); });
                   click(control<QPushButton>(&d, "btnAddImage"));
                   QVERIFY(sinceCancel.isValid() && sinceCancel.elapsed() < 1000);
                   hold.release();
               });
    QVERIFY(cancelled);
    QVERIFY(ran);
    QVERIFY(prompts.take().isEmpty());
    // Nothing was decoded before Cancel, and what the held decodes made afterwards is dropped.
    PictureImport::workers().waitForDone();
    QApplication::processEvents();
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{14});
}

// Picture files dropped on the dialog in edit mode are added as Add Image adds them: in their
// order, one step, "Images list is full" when it is. The selection dialog takes no drop.
void ImageListTest::picturesDroppedOnTheEditDialog() {
    frmMain& w = window();
    QStringList files;
    for (int i = 0; i < 3; ++i)
        files << writePicture(dir_, QStringLiteral("dropped%1.png").arg(i), 30, 30, "png", QColor(0, 80 * i, 40));
    withDialog([&] { click(control<QLabel>(&w, "pbProductImage")); },
               [&](frmImageList& d) { QVERIFY(!dropFiles(control<QListWidget>(&d, "lvImages"), files)); });
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) {
                   auto* tiles = control<QListWidget>(&d, "lvImages");
                   QVERIFY(dropFiles(tiles, files));
                   QTRY_COMPARE(tiles->count(), 17);
               });
    QVERIFY(prompts.take().isEmpty());
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{17});
    for (int i = 0; i < 3; ++i)
        QCOMPARE(w.document().lstProductImages()[std::size_t(14 + i)].pixel(15, 15),
                 Colour::opaque(0, std::uint8_t(80 * i), 40));
    w.document().undo();
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{14});
    QVERIFY(!w.document().canUndo());

    // A full list takes no more.
    w.document().redo();
    QStringList more;
    for (int i = 0; i < 23; ++i)
        more << writePicture(dir_, QStringLiteral("more%1.png").arg(i), 20, 20, "png", QColor(i, 0, 0));
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) {
                   auto* tiles = control<QListWidget>(&d, "lvImages");
                   QVERIFY(dropFiles(tiles, more));
                   QTRY_COMPARE(tiles->count(), 40);
                   QVERIFY(dropFiles(tiles, files));
                   QTRY_COMPARE(prompts.shown.size(), 1);
               });
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Images list is full", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{40});
}

void ImageListTest::tileZeroAndTheSelectionMode() {
    frmMain& w = window();
    // Tile 0 enables neither button; a double-click on it still chooses the blank picture.
    withDialog([&] { click(control<QLabel>(&w, "pbProductImage")); },
               [&](frmImageList& d) {
                   QVERIFY(control<QWidget>(&d, "pnlSelectImageControls")->isVisible() &&
                           !control<QWidget>(&d, "pnlEditImageListControls")->isVisible());
                   QVERIFY(!control<QPushButton>(&d, "btnSelect")->isEnabled());
                   clickTile(d, 3);
                   QVERIFY(control<QPushButton>(&d, "btnSelect")->isEnabled() &&
                           control<QPushButton>(&d, "btnDeleteImage")->isEnabled());
                   clickTile(d, 0);
                   QVERIFY(!control<QPushButton>(&d, "btnSelect")->isEnabled() &&
                           !control<QPushButton>(&d, "btnDeleteImage")->isEnabled());
                   clickTile(d, 0, true);
               });
    QCOMPARE(int(product(0).imageIndex), 0);
    QCOMPARE(control<QLabel>(&w, "pbProductImage")->pixmap().toImage().pixelColor(30, 30), QColor(Qt::white));

    // Select with a tile chosen.
    withDialog([&] { click(control<QLabel>(&w, "pbProductImage")); },
               [&](frmImageList& d) {
                   clickTile(d, 7);
                   click(control<QPushButton>(&d, "btnSelect"));
               });
    QCOMPARE(int(product(0).imageIndex), 7);
    // Cancel changes nothing, nor does a double-click in edit mode.
    withDialog([&] { click(control<QLabel>(&w, "pbProductImage")); },
               [&](frmImageList& d) {
                   clickTile(d, 2);
                   click(control<QPushButton>(&d, "btnCancel"));
               });
    QCOMPARE(int(product(0).imageIndex), 7);
    bool stillOpen = false;
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) {
                   clickTile(d, 2, true);
                   stillOpen = d.isVisible();
               });
    QVERIFY(stillOpen);
    QCOMPARE(int(product(0).imageIndex), 7);
}

void ImageListTest::deleteRenumbersTheProducts() {
    frmMain& w = window();
    changeMenu([](ProductLibrary& lib, ProductGroups_Tag&) {
        for (Product& p : lib.products) p.imageIndex = 0;
        lib.products[0].imageIndex = 3;
        lib.products[1].imageIndex = 7;
        lib.products[2].imageIndex = 9;
    });
    const Picture seventh = w.document().lstProductImages()[7];
    prompts.answers << Prompts::Answer::Yes;
    bool deleteEnabledAfter = true;
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) {
                   clickTile(d, 5);
                   click(control<QPushButton>(&d, "btnDeleteImage"));
                   QCOMPARE(control<QListWidget>(&d, "lvImages")->count(), 13);
                   deleteEnabledAfter = control<QPushButton>(&d, "btnDeleteImage")->isEnabled();
               });
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Delete selected image?", "delete...", Prompts::Buttons::YesNo, Prompts::Icon::None);
    QVERIFY(!deleteEnabledAfter);
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{13});
    QCOMPARE(int(product(0).imageIndex), 3);
    QCOMPARE(int(product(1).imageIndex), 6);
    QCOMPARE(int(product(2).imageIndex), 8);
    QCOMPARE(w.document().lstProductImages()[6], seventh);  // every product still shows its own picture
}

// In the open dialog Ctrl+Z takes back its picture steps and Ctrl+Shift+Z or Ctrl+Y brings them
// again, the tiles showing the result; a step of the window (a switch of a product) waits for it.
void ImageListTest::historyKeysInTheDialogTakeBackItsPictureSteps() {
    frmMain& w = window();
    click(control<QRadioButton>(&w, "rbProductDisabled"));
    QCOMPARE(int(product(0).productEnabled), 0);
    QStringList files;
    for (int i = 0; i < 2; ++i)
        files << writePicture(dir_, QStringLiteral("step%1.png").arg(i), 30, 30, "png", QColor(0, 0, 90 * i));
    prompts.fileChoices << files;
    prompts.answers << Prompts::Answer::Yes;
    QList<int> counts;
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) {
                   auto* tiles = control<QListWidget>(&d, "lvImages");
                   const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers) {
                       QTest::keyClick(tiles, k, modifiers);
                       QApplication::processEvents();
                       counts << tiles->count();
                   };
                   click(control<QPushButton>(&d, "btnAddImage"));  // 16
                   clickTile(d, 15);
                   click(control<QPushButton>(&d, "btnDeleteImage"));        // 15
                   key(Qt::Key_Z, Qt::ControlModifier);                      // the deletion back: 16
                   key(Qt::Key_Z, Qt::ControlModifier);                      // the import back: 14
                   key(Qt::Key_Z, Qt::ControlModifier);                      // the switch waits: 14
                   key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // the import again: 16
                   key(Qt::Key_Y, Qt::ControlModifier);                      // the deletion again: 15
                   QCOMPARE(int(w.document().lstProductImages().size()), tiles->count());
               });
    QVERIFY(prompts.take().size() == 1);  // the deletion's question
    QCOMPARE(counts, (QList<int>{16, 14, 14, 16, 15}));
    QCOMPARE(int(product(0).productEnabled), 0);
    // Back in the window, Ctrl+Z takes back every step, the switch last.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{14});
    QCOMPARE(int(product(0).productEnabled), 1);
}

void ImageListTest::pictureInUseOrNoAtTheQuestion() {
    frmMain& w = window();
    changeMenu([](ProductLibrary& lib, ProductGroups_Tag&) {
        lib.products[11].imageIndex = 0;
        lib.products[30].imageIndex = 12;  // used only by a disabled product
    });
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) {
                   clickTile(d, 12);
                   click(control<QPushButton>(&d, "btnDeleteImage"));
               });
    QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Can not delete Image. Image is used in product(s)", "delete...", Prompts::Buttons::Ok,
                  Prompts::Icon::None);
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{14});

    prompts.answers << Prompts::Answer::No;
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) {
                   clickTile(d, 13);  // picture 13: no product uses it
                   click(control<QPushButton>(&d, "btnDeleteImage"));
               });
    QCOMPARE(prompts.take().size(), 1);
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{14});
    QCOMPARE(int(product(30).imageIndex), 12);
}

void ImageListTest::importedPicturesSurviveSaveAndOpen() {
    frmMain& w = window();
    const QString file = writePicture(dir_, QStringLiteral("keep.png"), 70, 70, "png", QColor(203, 100, 17), true);
    prompts.fileChoices << QStringList{file};
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) { click(control<QPushButton>(&d, "btnAddImage")); });
    changeProduct(16, [](Product& p) { p.imageIndex = 14; });
    const ImageList before = w.document().lstProductImages();
    const QString path = dir_.filePath(QStringLiteral("pictures.cbr"));
    prompts.files << path;
    control<QAction>(&w, "msiSaveAs")->trigger();
    openThroughTheMenu(w, prompts, path);
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{15});
    for (std::size_t i = 0; i < before.size(); ++i)
        for (int y = 0; y < 70; y += 7)
            for (int x = 0; x < 70; x += 7)
                QCOMPARE(w.document().lstProductImages()[i].pixel(x, y),
                         Utility_convertKP8PixelToColor(Utility_convertToKP8PixelFormat(before[i].pixel(x, y))));
    QCOMPARE(w.document().lstProductImages()[14].pixel(60, 10), Colour::opaque(200, 200, 200));
    QCOMPARE(w.document().lstProductImages()[14].pixel(10, 10), Colour::opaque(200, 96, 16));
}

// A FIFO chosen among the pictures (no one writes to it) is refused at once by its kind: opening
// it for reading would wait for a writer for ever.
void ImageListTest::pipeAmongThePicturesIsRefusedAtOnce() {
#ifdef _WIN32
    QSKIP("Windows has no FIFOs among its files");
#else
    frmMain& w = window();
    const QString before = writePicture(dir_, QStringLiteral("before.png"), 30, 30, "png", QColor(10, 200, 10));
    const QString pipe = dir_.filePath(QStringLiteral("pipe.png"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString after = writePicture(dir_, QStringLiteral("after.png"), 30, 30, "png", QColor(10, 10, 200));
    // Should the import wait in open() after all, from 20 s on a writer comes and goes again and
    // again (each open of the pipe waits for one), so that the test fails on the time instead of
    // hanging. The import itself takes a fraction of a second; the limit leaves room for a slow,
    // busy machine.
    std::atomic<bool> finished{false};
    std::thread writer([&] {
        for (int waited = 0; !finished; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (waited < 2000) continue;
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    });
    QElapsedTimer clock;
    clock.start();
    prompts.fileChoices << QStringList{before, pipe, after};
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) { click(control<QPushButton>(&d, "btnAddImage")); });
    finished = true;
    writer.join();
    const QList<Prompt> shown = prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "pipe.png: it is a pipe, not a file", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{15});
#endif
}

// Workers still busy when an import was cancelled (here held in the test's hook as a worker is
// held by a file system that never answers), as many as the pool has: the next import gets threads
// of its own and runs at once.
void ImageListTest::stuckWorkersDoNotHoldBackTheNextImport() {
    frmMain& w = window();
    const int workers = PictureImport::workers().maxThreadCount();
    QStringList stuck;
    for (int i = 0; i < workers; ++i)
        stuck << writePicture(dir_, QStringLiteral("stuck%1.png").arg(i), 20, 20, "png", QColor(1, 2, 3));
    const QString fresh = writePicture(dir_, QStringLiteral("fresh.png"), 20, 20, "png", QColor(200, 20, 20));
    WorkerHold hold;
    hold.hold(QStringLiteral("stuck"));
    const auto allStarted = [&] {
        const std::lock_guard lock(hold.shared->mutex);
        return hold.shared->started.size() >= workers;
    };
    prompts.fileChoices << stuck << QStringList{fresh};
    bool heldBack = false;
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) {
                   whenProgressShows(
                       allStarted, [&](QProgressDialog& progress) { click(progress.findChild<QPushButton*>()); },
                       [&] { hold.release(); });
                   click(control<QPushButton>(&d, "btnAddImage"));
                   QCOMPARE(control<QListWidget>(&d, "lvImages")->count(), 14);
                   // Should the next import wait for the stuck ones after all, they are let go after
                   // 5 s, and the test fails on that.
                   QTimer::singleShot(5000, &d, [&] {
                       heldBack = true;
                       hold.release();
                   });
                   click(control<QPushButton>(&d, "btnAddImage"));
                   QCOMPARE(control<QListWidget>(&d, "lvImages")->count(), 15);
               });
    QVERIFY(!heldBack);
    QVERIFY(prompts.take().isEmpty());
    QCOMPARE(w.document().lstProductImages()[14].pixel(35, 35), Colour::opaque(200, 20, 20));
    hold.release();
    PictureImport::workers().waitForDone();
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{15});
}

// Cancel ends a decode that would take half a minute within a fraction of a second (the limit
// leaves room for a slow, busy machine): its thread is free again, not only the dialog closed.
void ImageListTest::cancelStopsALongDecode() {
    frmMain& w = window();
    const QString slow = writeBytes(dir_, QStringLiteral("slow.png"), slowPng());
    prompts.fileChoices << QStringList{slow};
    QElapsedTimer sinceCancel;
    withDialog([&] { click(control<QPushButton>(&w, "btnImageList")); },
               [&](frmImageList& d) {
                   whenProgressShows([] { return true; },
                                     [&](QProgressDialog& progress) {
                                         sinceCancel.start();
                                         click(progress.findChild<QPushButton*>());
                                     },
                                     [] {});
                   click(control<QPushButton>(&d, "btnAddImage"));
               });
    QVERIFY(sinceCancel.isValid());
    QVERIFY(PictureImport::workers().waitForDone(60000));
    const qint64 took = sinceCancel.elapsed();
    QVERIFY2(took < 5000, qPrintable(QStringLiteral("the decode ran on for %1 ms after Cancel").arg(took)));
    QVERIFY(prompts.take().isEmpty());
    QCOMPARE(w.document().lstProductImages().size(), std::size_t{14});
}

REGISTER_UI_TEST(ImageListTest);
#include "ImageListTest.moc"
