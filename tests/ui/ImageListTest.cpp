// The image list dialog: importing picture files, deleting pictures, choosing a product's one.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "UiTestSupport.h"
#include "data/KP8Menus.h"
#include "file/MenuFile.h"
#include "ui/Controls.h"
#include "ui/frmImageList.h"
#include "ui/frmMain.h"

namespace {

Product& product(int index) { return KP8Menus_getProductsMenu()->products[index]; }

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
    QListWidgetItem* item = d.lvImages->item(index);
    d.lvImages->scrollToItem(item);
    const QPoint at = d.lvImages->visualItemRect(item).center();
    if (twice) QTest::mouseDClick(d.lvImages->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    else QTest::mouseClick(d.lvImages->viewport(), Qt::LeftButton, Qt::NoModifier, at);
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

quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : data) {
        crc ^= static_cast<quint8>(byte);
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// A PNG whose header claims 60000 x 60000 pixels: far more than memory should hold.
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
    put32(29, crc32(png.mid(12, 17)));
    return png;
}

}  // namespace

class ImageListTest : public QObject {
    Q_OBJECT
private slots:
    void importUntilTheListIsFull();
    void moreFilesThanPlacesLeft();
    void importStretchesAndFillsTransparency();
    void damagedFileKeepsTheEarlierImports();
    void enormousPictureIsRefused();
    void tileZeroAndTheSelectionMode();
    void deleteRenumbersTheProducts();
    void pictureInUseOrNoAtTheQuestion();
    void importedPicturesSurviveSaveAndOpen();

private:
    QTemporaryDir dir_;
};

void ImageListTest::importUntilTheListIsFull() {
    WindowFixture f;
    frmMain& w = *f.window();
    QStringList files;
    for (int i = 0; i < 26; ++i)
        files << writePicture(dir_, QStringLiteral("p%1.png").arg(i), 80, 60, "png", QColor(i * 9, 100, 200));
    f.prompts.fileChoices << files;
    int tiles = 0;
    withDialog([&] { click(w.btnImageList); }, [&](frmImageList& d) {
        QVERIFY(d.pnlEditImageListControls->isVisible() && !d.pnlSelectImageControls->isVisible());
        QCOMPARE(d.lvImages->count(), 14);
        click(d.btnAddImage);
        tiles = d.lvImages->count();
        click(d.btnAddImage);  // full now: no file dialog
    });
    QCOMPARE(tiles, 40);
    QCOMPARE(w.state().lstProductImages.size(), std::size_t{40});
    QCOMPARE(f.prompts.filters.first(), QStringLiteral("Image Files (*.bmp *.jpg *.gif *.png);;All Files (*)"));
    QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Images list is full", "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QVERIFY(f.prompts.errors.isEmpty());
}

void ImageListTest::moreFilesThanPlacesLeft() {
    WindowFixture f;
    frmMain& w = *f.window();
    for (int i = 0; i < 23; ++i) w.state().lstProductImages.push_back(Picture::blank());  // 37: three places left
    QStringList files;
    for (int i = 0; i < 5; ++i) files << writePicture(dir_, QStringLiteral("five%1.bmp").arg(i), 30, 30, "bmp", QColor(40 * i, 0, 0));
    f.prompts.fileChoices << files;
    withDialog([&] { click(w.btnImageList); }, [&](frmImageList& d) { click(d.btnAddImage); });
    QCOMPARE(w.state().lstProductImages.size(), std::size_t{40});
    QCOMPARE(w.state().lstProductImages[39].pixel(35, 35), Colour::opaque(80, 0, 0));  // the third file
    QVERIFY(f.prompts.take().isEmpty());
}

void ImageListTest::importStretchesAndFillsTransparency() {
    WindowFixture f;
    frmMain& w = *f.window();
    const QString wide = writePicture(dir_, QStringLiteral("wide.png"), 100, 50, "png", QColor(Qt::red), true);
    static const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x80\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    const QString tiny = writeBytes(dir_, QStringLiteral("tiny.gif"), QByteArray(gif, sizeof gif - 1));
    const QString photo = writePicture(dir_, QStringLiteral("photo.jpg"), 640, 480, "jpg", QColor(10, 200, 30));
    f.prompts.fileChoices << QStringList{wide, tiny, photo};
    withDialog([&] { click(w.btnImageList); }, [&](frmImageList& d) { click(d.btnAddImage); });
    QVERIFY(f.prompts.take().isEmpty());
    QCOMPARE(w.state().lstProductImages.size(), std::size_t{17});
    const Picture& stretched = w.state().lstProductImages[14];
    QCOMPARE(stretched.width(), 70);
    QCOMPARE(stretched.height(), 70);
    QCOMPARE(stretched.pixel(5, 5), Colour::opaque(255, 0, 0));
    QCOMPARE(stretched.pixel(5, 65), Colour::opaque(255, 0, 0));    // stretched over the full height
    QCOMPARE(stretched.pixel(65, 35), Colour::opaque(200, 200, 200));  // transparent became grey
    QCOMPARE(w.state().lstProductImages[15].pixel(69, 69), Colour::opaque(0, 128, 0));
    const Colour green = w.state().lstProductImages[16].pixel(35, 35);
    QVERIFY(std::abs(green.green - 200) <= 4 && green.red <= 16);
}

void ImageListTest::damagedFileKeepsTheEarlierImports() {
    WindowFixture f;
    frmMain& w = *f.window();
    const QString first = writePicture(dir_, QStringLiteral("first.png"), 20, 20, "png", QColor(0, 0, 255));
    const QString damaged = writeBytes(dir_, QStringLiteral("damaged.png"), QByteArray("\x89PNG\r\n\x1a\nnot a picture at all", 28));
    const QString later = writePicture(dir_, QStringLiteral("later.png"), 20, 20, "png");
    f.prompts.fileChoices << QStringList{first, damaged, later};
    QImageReader reference(damaged);
    reference.read();
    withDialog([&] { click(w.btnImageList); }, [&](frmImageList& d) {
        click(d.btnAddImage);
        QCOMPARE(d.lvImages->count(), 15);
    });
    QCOMPARE(w.state().lstProductImages.size(), std::size_t{15});  // the first import stays, the later one is skipped
    QCOMPARE(w.state().lstProductImages[14].pixel(10, 10), Colour::opaque(0, 0, 255));
    const QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], reference.errorString(), "", Prompts::Buttons::Ok, Prompts::Icon::None);
    QVERIFY(!shown[0].text.isEmpty());
    QVERIFY(QApplication::overrideCursor() == nullptr);  // the wait cursor is gone
}

void ImageListTest::enormousPictureIsRefused() {
    WindowFixture f;
    frmMain& w = *f.window();
    const QString huge = writeBytes(dir_, QStringLiteral("huge.png"), enormousPng());
    const QString empty = writeBytes(dir_, QStringLiteral("empty.bmp"), QByteArray());
    f.prompts.fileChoices << QStringList{huge} << QStringList{empty};
    withDialog([&] { click(w.btnImageList); }, [&](frmImageList& d) {
        click(d.btnAddImage);
        click(d.btnAddImage);
    });
    const QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 2);
    for (const Prompt& p : shown) QVERIFY2(!p.text.isEmpty(), "the platform's reason is shown");
    QCOMPARE(w.state().lstProductImages.size(), std::size_t{14});
}

void ImageListTest::tileZeroAndTheSelectionMode() {
    WindowFixture f;
    frmMain& w = *f.window();
    // Tile 0 enables neither button; a double-click on it still chooses the blank picture.
    withDialog([&] { click(w.pbProductImage); }, [&](frmImageList& d) {
        QVERIFY(d.pnlSelectImageControls->isVisible() && !d.pnlEditImageListControls->isVisible());
        QVERIFY(!d.btnSelect->isEnabled());
        clickTile(d, 3);
        QVERIFY(d.btnSelect->isEnabled() && d.btnDeleteImage->isEnabled());
        clickTile(d, 0);
        QVERIFY(!d.btnSelect->isEnabled() && !d.btnDeleteImage->isEnabled());
        clickTile(d, 0, true);
    });
    QCOMPARE(int(product(0).imageIndex), 0);
    QCOMPARE(w.pbProductImage->pixmap().toImage().pixelColor(30, 30), QColor(Qt::white));

    // Select with a tile chosen.
    withDialog([&] { click(w.pbProductImage); }, [&](frmImageList& d) {
        clickTile(d, 7);
        click(d.btnSelect);
    });
    QCOMPARE(int(product(0).imageIndex), 7);
    // Cancel changes nothing, nor does a double-click in edit mode.
    withDialog([&] { click(w.pbProductImage); }, [&](frmImageList& d) {
        clickTile(d, 2);
        click(d.btnCancel);
    });
    QCOMPARE(int(product(0).imageIndex), 7);
    bool stillOpen = false;
    withDialog([&] { click(w.btnImageList); }, [&](frmImageList& d) {
        clickTile(d, 2, true);
        stillOpen = d.isVisible();
    });
    QVERIFY(stillOpen);
    QCOMPARE(int(product(0).imageIndex), 7);
}

void ImageListTest::deleteRenumbersTheProducts() {
    WindowFixture f;
    frmMain& w = *f.window();
    for (int i = 0; i < 40; ++i) product(i).imageIndex = 0;
    product(0).imageIndex = 3;
    product(1).imageIndex = 7;
    product(2).imageIndex = 9;
    const Picture seventh = w.state().lstProductImages[7];
    f.prompts.answers << Prompts::Answer::Yes;
    bool deleteEnabledAfter = true;
    withDialog([&] { click(w.btnImageList); }, [&](frmImageList& d) {
        clickTile(d, 5);
        click(d.btnDeleteImage);
        QCOMPARE(d.lvImages->count(), 13);
        deleteEnabledAfter = d.btnDeleteImage->isEnabled();
    });
    const QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Delete selected image?", "delete...", Prompts::Buttons::YesNo, Prompts::Icon::None);
    QVERIFY(!deleteEnabledAfter);
    QCOMPARE(w.state().lstProductImages.size(), std::size_t{13});
    QCOMPARE(int(product(0).imageIndex), 3);
    QCOMPARE(int(product(1).imageIndex), 6);
    QCOMPARE(int(product(2).imageIndex), 8);
    QCOMPARE(w.state().lstProductImages[6], seventh);  // every product still shows its own picture
}

void ImageListTest::pictureInUseOrNoAtTheQuestion() {
    WindowFixture f;
    frmMain& w = *f.window();
    product(11).imageIndex = 0;
    product(30).imageIndex = 12;  // used only by a disabled product
    withDialog([&] { click(w.btnImageList); }, [&](frmImageList& d) {
        clickTile(d, 12);
        click(d.btnDeleteImage);
    });
    QList<Prompt> shown = f.prompts.take();
    QCOMPARE(shown.size(), 1);
    EXPECT_PROMPT(shown[0], "Can not delete Image. Image is used in product(s)", "delete...", Prompts::Buttons::Ok,
                  Prompts::Icon::None);
    QCOMPARE(w.state().lstProductImages.size(), std::size_t{14});

    f.prompts.answers << Prompts::Answer::No;
    withDialog([&] { click(w.btnImageList); }, [&](frmImageList& d) {
        clickTile(d, 13);  // picture 13: no product uses it
        click(d.btnDeleteImage);
    });
    QCOMPARE(f.prompts.take().size(), 1);
    QCOMPARE(w.state().lstProductImages.size(), std::size_t{14});
    QCOMPARE(int(product(30).imageIndex), 12);
}

void ImageListTest::importedPicturesSurviveSaveAndOpen() {
    WindowFixture f;
    frmMain& w = *f.window();
    const QString file = writePicture(dir_, QStringLiteral("keep.png"), 70, 70, "png", QColor(203, 100, 17), true);
    f.prompts.fileChoices << QStringList{file};
    withDialog([&] { click(w.btnImageList); }, [&](frmImageList& d) { click(d.btnAddImage); });
    product(16).imageIndex = 14;
    const ImageList before = w.state().lstProductImages;
    const QString path = dir_.filePath(QStringLiteral("pictures.cbr"));
    f.prompts.files << path;
    w.msiSaveAs->trigger();
    f.prompts.answers << Prompts::Answer::No;
    f.prompts.files << path;
    w.msiOpen->trigger();
    QVERIFY(f.prompts.errors.isEmpty());
    QCOMPARE(w.state().lstProductImages.size(), std::size_t{15});
    for (std::size_t i = 0; i < before.size(); ++i)
        for (int y = 0; y < 70; y += 7)
            for (int x = 0; x < 70; x += 7)
                QCOMPARE(w.state().lstProductImages[i].pixel(x, y),
                         Utility_convertKP8PixelToColor(Utility_convertToKP8PixelFormat(before[i].pixel(x, y))));
    QCOMPARE(w.state().lstProductImages[14].pixel(60, 10), Colour::opaque(200, 200, 200));
    QCOMPARE(w.state().lstProductImages[14].pixel(10, 10), Colour::opaque(200, 96, 16));
}

REGISTER_UI_TEST(ImageListTest);
#include "ImageListTest.moc"
