#include "ui/pictures/PictureDecoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <turbojpeg.h>
#include <unistd.h>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSemaphore>
#include <QTransform>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <span>

#include "convert/DecodeMemory.h"
#include "file/SystemCalls.h"
#include "ui/document/FileNames.h"
#include "ui/pictures/PictureImages.h"

namespace {

constexpr qint64 kMiB = 1024 * 1024;

QString tooLarge(std::uint64_t width, std::uint64_t height) {
    return QStringLiteral("the picture is too large (%1 \u00D7 %2)").arg(width).arg(height);
}
QString endsEarly() { return QStringLiteral("the file is damaged (it ends early)"); }
QString holdsNoPicture() { return QStringLiteral("the file is damaged (it holds no picture)"); }

// ---- the budget shared by all decodes --------------------------------------------------------------

QSemaphore& budget() {
    static QSemaphore units(int(kImportBudgetBytes / kMiB));
    return units;
}

// Holds a decode's share of the budget while it runs; waits while others hold too much of it.
class BudgetShare {
public:
    explicit BudgetShare(qint64 bytes)
        : units_(int(std::clamp<qint64>((bytes + kMiB - 1) / kMiB, 1, kImportBudgetBytes / kMiB))) {
        budget().acquire(units_);
    }
    ~BudgetShare() { budget().release(units_); }
    BudgetShare(const BudgetShare&) = delete;
    BudgetShare& operator=(const BudgetShare&) = delete;

private:
    int units_;
};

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

Decoded decodeJpeg(std::span<const std::uint8_t> file, const PictureHeader& header) {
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
    const DecodeScale scale = DecodeMemory_jpegScale(header.width, header.height);
    const int width = DecodeMemory_scaled(header.width, scale);
    const int height = DecodeMemory_scaled(header.height, scale);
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
    // The EXIF orientation, read from the header as Qt's reader does it, from the bytes decoded.
    QByteArray held = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
    QBuffer heldDevice(&held);
    heldDevice.open(QIODevice::ReadOnly);
    const QImageIOHandler::Transformations turn = QImageReader(&heldDevice).transformation();
    if (turn == QImageIOHandler::TransformationNone)
        return {finish(PixelsView{pixels.get(), width, height, std::size_t(width)}), {}};
    const QImage decoded(reinterpret_cast<const uchar*>(pixels.get()), width, height, width * 4, QImage::Format_ARGB32);
    QImage upright =
        decoded.mirrored(turn & QImageIOHandler::TransformationMirror, turn & QImageIOHandler::TransformationFlip);
    if (turn & QImageIOHandler::TransformationRotate90) upright = upright.transformed(QTransform().rotate(90));
    return {finish(viewOf(upright)), {}};
}

Decoded decodeWithQt(QIODevice& device, const PictureHeader& header) {
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    // Where Qt reads row by row into a reduced size, a huge PNG costs a few rows. Everything else
    // it reads whole anyway, and the bicubic filter then works from every pixel.
    if (header.format == PictureFormat::Png && DecodeMemory_pngReadInRows(header)) {
        const QSize full = reader.size();
        const DecodeSize reduced = DecodeMemory_pngReducedSize({full.width(), full.height()});
        if (reduced != DecodeSize{full.width(), full.height()})
            reader.setScaledSize(QSize(reduced.width, reduced.height));
    }
    QImage image = reader.read();
    if (image.isNull()) return {std::nullopt, reader.errorString()};
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_ARGB32);
    return {finish(viewOf(image)), {}};
}

// The open file as Qt's readers see it: every read fails once the import is stopped, so that a
// decode that would run for half a minute (a 60000 x 60000 PNG read row by row) ends at its next
// read of the file, and what a reader learns comes from the file opened, not from a name that may
// name another file by then.
class StoppableDevice final : public QIODevice {
public:
    StoppableDevice(QFile& file, const std::atomic<bool>* stop) : file_(file), stop_(stop) {
        file_.seek(0);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return file_.size(); }
    bool seek(qint64 position) override { return QIODevice::seek(position) && file_.seek(position); }

protected:
    qint64 readData(char* data, qint64 most) override {
        if (stop_ != nullptr && stop_->load()) {
            setErrorString(QStringLiteral("the import was cancelled"));
            return -1;
        }
        return file_.read(data, most);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile& file_;
    const std::atomic<bool>* stop_;
};

// Opens `fileName` for reading if it is a regular file. Asked of the file opened, not of the name
// beforehand (it could be swapped in between), and opened without waiting: a FIFO without a
// writer, or a device, would keep the worker in open() for ever.
bool openRegularFile(QFile& file, const QString& fileName, QString& reason) {
    const int fd = files::openFile(fileNameBytes(fileName).toStdString(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = QString::fromStdString(files::errorText(errno));
        return false;
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    const files::NodeKind kind = known ? files::kindOf(info.st_mode) : files::NodeKind::Other;
    if (kind != files::NodeKind::File) {
        using enum files::NodeKind;
        reason = !known           ? QString::fromStdString(files::errorText(errno))
                 : kind == Folder ? QStringLiteral("it is a folder, not a file")
                 : kind == Pipe   ? QStringLiteral("it is a pipe, not a file")
                 : kind == Device ? QStringLiteral("it is a device, not a file")
                 : kind == Socket ? QStringLiteral("it is a socket, not a file")
                                  : QStringLiteral("it is not a file");
        ::close(fd);
        return false;
    }
#ifndef _WIN32
    // A regular file never blocks; the flag goes so that reads are plain ones.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
#endif
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        reason = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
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

// Qt's own allocation limit (128 MB) sees only the picture it allocates, not what a decode needs
// in all: it refused a 6000 x 6000 BMP that fits. The budget, checked against the declared size
// first, is the real bound. Set once, before the first worker reads a file.
void raiseImportAllocationLimit() {
    static const bool raised = [] {
        QImageReader::setAllocationLimit(int(kImportBudgetBytes / kMiB));
        return true;
    }();
    Q_UNUSED(raised);
}

DecodedPicture decodePictureFile(const QString& fileName, const std::atomic<bool>* stop) {
    raiseImportAllocationLimit();

    const QString name = shownFileName(QFileInfo(fileName).fileName());
    const auto failed = [&](const QString& reason) {
        return DecodedPicture{std::nullopt, name + QStringLiteral(": ") + reason};
    };

    QFile file;
    if (QString reason; !openRegularFile(file, fileName, reason)) return failed(reason);
    PictureHeader header =
        PictureHeaders_read(std::uint64_t(std::max<qint64>(file.size(), 0)),
                            [&file](std::uint64_t offset, std::span<std::uint8_t> into) -> std::size_t {
                                if (!file.seek(qint64(offset))) return 0;
                                const qint64 n = file.read(reinterpret_cast<char*>(into.data()), qint64(into.size()));
                                return n > 0 ? std::size_t(n) : 0;
                            });
    if (header.format == PictureFormat::Unknown) {
        StoppableDevice device(file, stop);
        const QSize size = QImageReader(&device).size();
        if (size.isValid()) {
            header.width = std::uint32_t(size.width());
            header.height = std::uint32_t(size.height());
        }
    }
    const qint64 peak = DecodeMemory_peakBytes(header, file.size());
    if (peak > kImportBudgetBytes) {
        const DeclaredSize size = DecodeMemory_declaredSize(header);
        // Nothing declared: it is the file that is large, and it holds no picture to decode.
        if (size.width == 0 || size.height == 0) return failed(holdsNoPicture());
        return failed(tooLarge(size.width, size.height));
    }
    if (header.endsEarly) return failed(endsEarly());

    const BudgetShare share(peak);
    const auto stopped = [stop] { return stop != nullptr && stop->load(); };
    if (stopped()) return failed(QStringLiteral("the import was cancelled"));
    Decoded decoded;
    if (header.format == PictureFormat::Jpeg) {
        const FileBytes bytes(file);
        decoded = decodeJpeg(bytes.bytes(), header);
    } else {
        StoppableDevice device(file, stop);
        decoded = decodeWithQt(device, header);
    }
    if (stopped()) return failed(QStringLiteral("the import was cancelled"));
    if (!decoded.picture) return failed(decoded.reason);
    return {std::move(decoded.picture), {}};
}
