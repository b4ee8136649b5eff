#include "ui/ImageImport.h"

#include <QImageReader>

#include "ui/PictureImages.h"

namespace {
// Large photos are decoded at a reduced size where the format can do it cheaply (JPEG), but never
// below four times the final size, so the bicubic filter still has detail to work with.
constexpr int kDecodeFloor = 4 * kIconSide;
}  // namespace

std::optional<Picture> importPicture(const QString& fileName, QString* error) {
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize) &&
        full.width() > kDecodeFloor && full.height() > kDecodeFloor) {
        const double scale = std::max(double(kDecodeFloor) / full.width(), double(kDecodeFloor) / full.height());
        reader.setScaledSize(QSize(std::max(1, int(full.width() * scale + 0.5)), std::max(1, int(full.height() * scale + 0.5))));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        if (error) *error = reader.errorString();
        return std::nullopt;
    }
    Picture picture = Utility_imageResize(toPicture(image), kIconSide, kIconSide);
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

QPixmap thumbnail(const Picture& picture) {
    const QImage image = toQImage(picture).scaled(53, 53, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB16));
}
