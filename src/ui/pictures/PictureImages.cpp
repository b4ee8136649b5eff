#include "ui/pictures/PictureImages.h"

#include <cstring>

QImage toQImage(const Picture& picture) {
    QImage image(picture.width(), picture.height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(image.scanLine(y), picture.data() + static_cast<std::size_t>(y) * picture.width(),
                    static_cast<std::size_t>(picture.width()) * 4);
    return image;
}

Picture toPicture(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    Picture picture(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(picture.data() + static_cast<std::size_t>(y) * picture.width(), image.constScanLine(y),
                    static_cast<std::size_t>(image.width()) * 4);
    return picture;
}

QPixmap toPixmap(const Picture& picture) { return QPixmap::fromImage(toQImage(picture)); }

QPixmap thumbnail(const Picture& picture) {
    const QImage image = toQImage(picture).scaled(53, 53, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB16));
}
