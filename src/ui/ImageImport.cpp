#include "ui/ImageImport.h"

#include <turbojpeg.h>

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QProgressDialog>
#include <QSemaphore>
#include <QThreadPool>
#include <QTransform>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "ui/PictureImages.h"

namespace {

// Large photos are decoded at a reduced size where the format can do it cheaply, but never below
// four times the final size, so the bicubic filter still has detail to work with.
constexpr int kDecodeFloor = 4 * kIconSide;
constexpr qint64 kMiB = 1024 * 1024;
// What a decode needs whatever the picture: the decoder's own structures, tables, a few rows.
constexpr double kFixedBytes = 4.0 * kMiB;

QString tooLarge(std::uint64_t width, std::uint64_t height) {
    return QStringLiteral("the picture is too large (%1 \u00D7 %2)").arg(width).arg(height);
}
QString endsEarly() { return QStringLiteral("the file is damaged (it ends early)"); }
QString holdsNoPicture() { return QStringLiteral("the file is damaged (it holds no picture)"); }

qint64 saturated(double bytes) { return bytes >= 4.0e18 ? qint64(4e18) : qint64(bytes); }

// ---- what each decoder allocates ----------------------------------------------------------------

struct Scale {
    int num = 1;
    int denom = 1;
};

// The smallest of the JPEG decoder's own scales (1/8, 1/4, 3/8, ... 1) that keeps both sides at
// least kDecodeFloor; a picture smaller than that is decoded as it is.
Scale jpegScale(std::uint32_t width, std::uint32_t height) {
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    Scale best;
    for (int i = 0; factors != nullptr && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom || TJSCALED(int(width), f) < kDecodeFloor || TJSCALED(int(height), f) < kDecodeFloor) continue;
        if (f.num * best.denom < best.num * f.denom) best = {f.num, f.denom};
    }
    return best;
}

int scaled(std::uint32_t side, Scale s) { return int((std::int64_t{side} * s.num + s.denom - 1) / s.denom); }

// A file with several scans (progressive ones always) is decoded from coefficient arrays of the
// whole picture, 64 two-byte coefficients per 8 x 8 block of every component, padded to whole
// MCUs, whatever the output scale. One scan is decoded row by row.
double jpegCoefficientBytes(const PictureHeader& h) {
    if (!h.jpeg.multiScan) return 0;
    const int known = std::min(h.jpeg.components, 4);
    int hMax = 1, vMax = 1;
    for (int i = 0; i < known; ++i) {
        hMax = std::max(hMax, h.jpeg.hSampling[i]);
        vMax = std::max(vMax, h.jpeg.vSampling[i]);
    }
    double total = 0;
    for (int i = 0; i < h.jpeg.components; ++i) {
        const double hs = i < known ? std::max(1, h.jpeg.hSampling[i]) : hMax;
        const double vs = i < known ? std::max(1, h.jpeg.vSampling[i]) : vMax;
        const double wBlocks = std::ceil(std::ceil(h.width * hs / (hMax * 8.0)) / hs) * hs;
        const double hBlocks = std::ceil(std::ceil(h.height * vs / (vMax * 8.0)) / vs) * vs;
        total += wBlocks * hBlocks * 128;
    }
    return total;
}

// Qt reads an 8-bit colour PNG that is not interlaced row by row into the reduced size it is
// asked for; every other PNG it reads whole.
bool pngReadInRows(const PictureHeader& h) {
    return h.png.bitDepth == 8 && (h.png.colourType == 2 || h.png.colourType == 4 || h.png.colourType == 6) &&
           !h.png.interlaced;
}

// The reduced size a large PNG is read at where Qt scales while it reads.
QSize prescaled(QSize full) {
    if (!full.isValid() || full.width() <= kDecodeFloor || full.height() <= kDecodeFloor) return full;
    const double scale = std::max(double(kDecodeFloor) / full.width(), double(kDecodeFloor) / full.height());
    return {std::max(1, int(full.width() * scale + 0.5)), std::max(1, int(full.height() * scale + 0.5))};
}

// Qt's GIF reader paints the first frame on a canvas of the logical screen; a screen of 0 takes the
// frame's extent.
QSize gifCanvas(const PictureHeader& h) {
    const auto side = [](std::uint32_t screen, std::uint32_t origin, std::uint32_t frame) {
        return screen == 0 ? origin + frame : screen;
    };
    return QSize(int(side(h.width, h.gif.left, h.gif.width)), int(side(h.height, h.gif.top, h.gif.height)));
}

// The sides as the file declares them, up to 2^32 - 1 each: a QSize would cut them at 2^31 - 1.
std::pair<std::uint32_t, std::uint32_t> declaredSize(const PictureHeader& h) {
    if (h.format == PictureFormat::Gif) {
        const QSize canvas = gifCanvas(h);
        return {std::uint32_t(canvas.width()), std::uint32_t(canvas.height())};
    }
    return {h.width, h.height};
}

// ---- the budget shared by all decodes --------------------------------------------------------------

QSemaphore& budget() {
    static QSemaphore units(int(kImportBudgetBytes / kMiB));
    return units;
}

// Holds a decode's share of the budget while it runs; waits while others hold too much of it.
class BudgetShare {
public:
    explicit BudgetShare(qint64 bytes) : units_(int(std::clamp<qint64>((bytes + kMiB - 1) / kMiB, 1, kImportBudgetBytes / kMiB))) {
        budget().acquire(units_);
    }
    ~BudgetShare() { budget().release(units_); }
    BudgetShare(const BudgetShare&) = delete;
    BudgetShare& operator=(const BudgetShare&) = delete;

private:
    int units_;
};

// Qt's own allocation limit (128 MB) sees only the picture it allocates, not what a decode needs
// in all: it refused a 6000 x 6000 BMP that fits. The budget, checked against the declared size
// first, is the real bound. Set once, before the first worker reads a file.
void raiseAllocationLimit() {
    static const bool raised = [] {
        QImageReader::setAllocationLimit(int(kImportBudgetBytes / kMiB));
        return true;
    }();
    Q_UNUSED(raised);
}

// ---- decoding -------------------------------------------------------------------------------------

struct Decoded {
    std::optional<Picture> picture;
    QString reason;
};

Picture finish(const PixelsView& pixels) {
    Picture picture = Utility_imageResize(pixels, kIconSide, kIconSide);
    Utility_removeTransparentColor(picture);
    // The image list holds 24-bit colour: what is left of partial transparency goes, so the
    // picture shows exactly as the file will store it.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            Colour c = picture.pixel(x, y);
            c.alpha = 255;
            picture.setPixel(x, y, c);
        }
    return picture;
}

PixelsView viewOf(const QImage& image) {
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
            std::size_t(image.bytesPerLine() / 4)};
}

// The decoder's warnings that mean pixels are missing or wrong. The others (stray bytes between
// segments, an unknown JFIF version, an odd progression) leave a whole picture.
std::optional<QString> jpegDamage(const QString& warning) {
    if (warning.contains(QLatin1String("premature end"), Qt::CaseInsensitive)) return endsEarly();
    static const QLatin1String corrupt("Corrupt JPEG data: ");
    if (warning.startsWith(corrupt) && !warning.contains(QLatin1String("extraneous bytes")))
        return QStringLiteral("the file is damaged (%1)").arg(warning.mid(corrupt.size()));
    return std::nullopt;
}

Decoded decodeJpeg(std::span<const std::uint8_t> file, const PictureHeader& header, const QString& fileName) {
    const std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
    if (!tj) return {std::nullopt, QString::fromUtf8(tjGetErrorStr2(nullptr))};
    const auto errorText = [&] { return QString::fromUtf8(tjGetErrorStr2(tj.get())); };
    if (header.width == 0 || header.height == 0) {
        // No frame before the first scan: the library says what is wrong with the file.
        int w = 0, h = 0, subsampling = 0, colourspace = 0;
        if (tjDecompressHeader3(tj.get(), file.data(), file.size(), &w, &h, &subsampling, &colourspace) != 0)
            return {std::nullopt, errorText()};
        return {std::nullopt, holdsNoPicture()};
    }
    const Scale scale = jpegScale(header.width, header.height);
    const int width = scaled(header.width, scale);
    const int height = scaled(header.height, scale);
    const bool cmyk = header.jpeg.components == 4;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    // Left uninitialised: a file that stops early touches only the rows it reached.
    const auto pixels = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    const auto decode = [&](int flags) {
        return tjDecompress2(tj.get(), file.data(), file.size(), reinterpret_cast<unsigned char*>(pixels.get()), width,
                             width * 4, height, cmyk ? TJPF_CMYK : TJPF_BGRA, flags | TJFLAG_LIMITSCANS);
    };
    // Stopping at the first warning ends a cut or forged file at once, before it has cost time.
    if (decode(TJFLAG_STOPONWARNING) != 0) {
        if (tjGetErrorCode(tj.get()) != TJERR_WARNING) return {std::nullopt, errorText()};
        if (const auto damage = jpegDamage(errorText())) return {std::nullopt, *damage};
        // A harmless warning: read the whole file this time.
        if (decode(0) != 0) {
            if (tjGetErrorCode(tj.get()) != TJERR_WARNING) return {std::nullopt, errorText()};
            if (const auto damage = jpegDamage(errorText())) return {std::nullopt, *damage};
        }
    }
    if (cmyk) {
        // Four bytes C, M, Y, K as the file holds them: inverted, as Adobe writes CMYK and as every
        // reader takes it. Each becomes B, G, R, A of a 0xAARRGGBB word in place.
        auto* bytes = reinterpret_cast<std::uint8_t*>(pixels.get());
        for (std::size_t i = 0; i < count; ++i, bytes += 4) {
            const unsigned c = bytes[0], m = bytes[1], y = bytes[2], k = bytes[3];
            bytes[0] = std::uint8_t(y * k / 255);
            bytes[1] = std::uint8_t(m * k / 255);
            bytes[2] = std::uint8_t(c * k / 255);
            bytes[3] = 255;
        }
    }
    // The EXIF orientation, read from the header as Qt's reader does it.
    const QImageIOHandler::Transformations turn = QImageReader(fileName).transformation();
    if (turn == QImageIOHandler::TransformationNone)
        return {finish(PixelsView{pixels.get(), width, height, std::size_t(width)}), {}};
    const QImage decoded(reinterpret_cast<const uchar*>(pixels.get()), width, height, width * 4, QImage::Format_ARGB32);
    QImage upright = decoded.mirrored(turn & QImageIOHandler::TransformationMirror,
                                      turn & QImageIOHandler::TransformationFlip);
    if (turn & QImageIOHandler::TransformationRotate90) upright = upright.transformed(QTransform().rotate(90));
    return {finish(viewOf(upright)), {}};
}

Decoded decodeWithQt(const QString& fileName, const PictureHeader& header) {
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    // Where Qt reads row by row into a reduced size, a huge PNG costs a few rows. Everything else
    // it reads whole anyway, and the bicubic filter then works from every pixel.
    if (header.format == PictureFormat::Png && pngReadInRows(header)) {
        const QSize full = reader.size();
        if (prescaled(full) != full) reader.setScaledSize(prescaled(full));
    }
    QImage image = reader.read();
    if (image.isNull()) return {std::nullopt, reader.errorString()};
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_ARGB32);
    return {finish(viewOf(image)), {}};
}

// A JPEG file's bytes for the decoder: mapped, not copied, where the file allows it.
class FileBytes {
public:
    explicit FileBytes(QFile& file) : file_(file) {
        const qint64 size = file.size();
        if (size <= 0) return;
        if (uchar* mapped = file.map(0, size)) {
            mapped_ = mapped;
            bytes_ = {mapped, std::size_t(size)};
        } else {
            file.seek(0);
            copy_ = file.readAll();
            bytes_ = {reinterpret_cast<const std::uint8_t*>(copy_.constData()), std::size_t(copy_.size())};
        }
    }
    ~FileBytes() {
        if (mapped_) file_.unmap(mapped_);
    }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    std::span<const std::uint8_t> bytes() const { return bytes_; }

private:
    QFile& file_;
    uchar* mapped_ = nullptr;
    QByteArray copy_;
    std::span<const std::uint8_t> bytes_;
};

}  // namespace

qint64 importPeakBytes(const PictureHeader& h, qint64 fileSize) {
    const double width = h.width, height = h.height, file = double(fileSize);
    switch (h.format) {
        case PictureFormat::Jpeg: {
            // The whole file stays mapped while it is decoded; the decoded picture may be turned
            // upright into a second buffer.
            const Scale s = jpegScale(h.width, h.height);
            const double output = double(scaled(h.width, s)) * scaled(h.height, s) * 4;
            return saturated(file + jpegCoefficientBytes(h) + 64.0 * width * std::max(h.jpeg.components, 1) +
                             2 * output + kFixedBytes);
        }
        case PictureFormat::Png: {
            // Read in rows: a few rows and the reduced picture. Read whole: 8-bit colour at 4 bytes
            // a pixel; 16 bits at 8, and 4 more for the 8-bit copy; palette and grey at 1, and 4
            // more for the copy in colour.
            double decode = 0;
            const QSize full(int(std::min(width, 1e9)), int(std::min(height, 1e9)));
            const QSize reduced = prescaled(full);
            const bool colour = h.png.colourType == 2 || h.png.colourType == 4 || h.png.colourType == 6;
            if (pngReadInRows(h) && reduced != full)
                decode = 32.0 * width + 4.0 * reduced.width() * reduced.height();
            else
                decode = width * height * (h.png.bitDepth == 16 ? 12 : colour ? 4 : 5);
            return saturated(decode + kFixedBytes);
        }
        case PictureFormat::Gif: {
            // The canvas at 4 bytes a pixel, and a second one kept for the frame's disposal.
            const QSize canvas = gifCanvas(h);
            return saturated(8.0 * canvas.width() * canvas.height() + kFixedBytes);
        }
        case PictureFormat::Bmp: {
            // Up to 8 bits a pixel Qt reads an indexed picture, converted to 32 bits afterwards.
            const double perPixel = h.bmp.bitsPerPixel <= 8 ? 5 : 4;
            return saturated(perPixel * width * height + kFixedBytes);
        }
        case PictureFormat::Unknown:
            // What Qt's reader says of the size, if anything; its allocation limit does the rest.
            return saturated(8.0 * width * height + kFixedBytes);
    }
    return saturated(kFixedBytes);
}

ImportedPicture importPicture(const QString& fileName) {
    raiseAllocationLimit();

    const QString name = QFileInfo(fileName).fileName();
    const auto failed = [&](const QString& reason) { return ImportedPicture{std::nullopt, name + QStringLiteral(": ") + reason}; };

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return failed(file.errorString());
    PictureHeader header = PictureHeaders_read(std::uint64_t(std::max<qint64>(file.size(), 0)),
                                               [&file](std::uint64_t offset, std::span<std::uint8_t> into) -> std::size_t {
                                                   if (!file.seek(qint64(offset))) return 0;
                                                   const qint64 n = file.read(reinterpret_cast<char*>(into.data()), qint64(into.size()));
                                                   return n > 0 ? std::size_t(n) : 0;
                                               });
    if (header.format == PictureFormat::Unknown) {
        const QSize size = QImageReader(fileName).size();
        if (size.isValid()) {
            header.width = std::uint32_t(size.width());
            header.height = std::uint32_t(size.height());
        }
    }
    const qint64 peak = importPeakBytes(header, file.size());
    if (peak > kImportBudgetBytes) {
        const auto [width, height] = declaredSize(header);
        // Nothing declared: it is the file that is large, and it holds no picture to decode.
        if (width == 0 || height == 0) return failed(holdsNoPicture());
        return failed(tooLarge(width, height));
    }
    if (header.endsEarly) return failed(endsEarly());

    const BudgetShare share(peak);
    Decoded decoded;
    if (header.format == PictureFormat::Jpeg) {
        const FileBytes bytes(file);
        decoded = decodeJpeg(bytes.bytes(), header, fileName);
    } else {
        file.close();
        decoded = decodeWithQt(fileName, header);
    }
    if (!decoded.picture) return failed(decoded.reason);
    return {std::move(decoded.picture), {}};
}

// ---- a choice of files on worker threads ------------------------------------------------------------

namespace {

std::function<void(const QString&)>& workerHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

// What the workers of one run() share with it. It outlives run() when a cancelled or failed run
// returns while workers still read files; they then find `loop` gone and drop what they made.
struct Batch {
    explicit Batch(int count) : results(std::size_t(count)), done(std::size_t(count), false) {}
    QMutex mutex;
    std::vector<ImportedPicture> results;
    std::vector<bool> done;
    QEventLoop* loop = nullptr;
    std::atomic<bool> stopped{false};
    std::function<void(const QString&)> hook;
};

}  // namespace

void PictureImport::setWorkerHook(std::function<void(const QString& fileName)> hook) { workerHook() = std::move(hook); }

void PictureImport::cancel() {
    cancelled_ = true;
    if (loop_) loop_->quit();
}

QString PictureImport::run(const QStringList& files, int room, const std::function<void(const Picture&)>& add) {
    const int count = int(std::min<qsizetype>(files.size(), std::max(room, 0)));
    if (count == 0) return {};
    raiseAllocationLimit();
    cancelled_ = false;
    QEventLoop loop;
    loop_ = &loop;
    auto batch = std::make_shared<Batch>(count);
    batch->loop = &loop;
    batch->hook = workerHook();
    for (int i = 0; i < count; ++i) {
        QThreadPool::globalInstance()->start([batch, i, file = files[i]] {
            if (batch->stopped) return;
            if (batch->hook) batch->hook(file);
            if (batch->stopped) return;
            ImportedPicture result = importPicture(file);
            const QMutexLocker lock(&batch->mutex);
            batch->results[std::size_t(i)] = std::move(result);
            batch->done[std::size_t(i)] = true;
            if (batch->loop) QMetaObject::invokeMethod(batch->loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    }

    QProgressDialog progress(QStringLiteral("Adding images..."), QStringLiteral("Cancel"), 0, count, parent_);
    if (parent_) progress.setWindowTitle(parent_->windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setMinimumDuration(500);
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    progress.setValue(0);

    QString error;
    int added = 0;
    while (added < count && !cancelled_ && !progress.wasCanceled()) {
        std::optional<ImportedPicture> next;
        {
            const QMutexLocker lock(&batch->mutex);
            if (batch->done[std::size_t(added)]) next = std::move(batch->results[std::size_t(added)]);
        }
        if (!next) {
            // A worker's result, Cancel, or cancel() ends the wait; the loop looks again.
            loop.exec();
            continue;
        }
        if (!next->picture) {
            error = next->error;
            break;
        }
        add(*next->picture);
        progress.setValue(++added);
    }
    batch->stopped = true;
    {
        const QMutexLocker lock(&batch->mutex);
        batch->loop = nullptr;
    }
    loop_ = nullptr;
    return error;
}

QPixmap thumbnail(const Picture& picture) {
    const QImage image = toQImage(picture).scaled(53, 53, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB16));
}
