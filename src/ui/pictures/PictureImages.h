// Between the core's pictures and Qt's images.
#pragma once

#include <QImage>
#include <QPixmap>

#include "convert/Pixels.h"

QImage toQImage(const Picture& picture);
Picture toPicture(const QImage& image);
QPixmap toPixmap(const Picture& picture);

// The 53 x 53 tile picture of the image list dialog, in 16-bit colour.
QPixmap thumbnail(const Picture& picture);
