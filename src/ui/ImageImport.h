// Turning a picture file into a 70 x 70 picture of the image list.
#pragma once

#include <QPixmap>
#include <QString>
#include <optional>

#include "convert/Pixels.h"

// Loads the file, scales it to 70 x 70 with the bicubic filter, gives fully transparent pixels
// the grey background and makes the picture opaque, as the image list keeps it. On failure
// returns nothing and sets `error` to the platform's text.
std::optional<Picture> importPicture(const QString& fileName, QString* error);

// The 53 x 53 tile picture of the image list dialog, in 16-bit colour.
QPixmap thumbnail(const Picture& picture);
