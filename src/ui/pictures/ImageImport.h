// Turning a picture file into a 70 x 70 picture of the image list, on any thread.
#pragma once

#include <QString>
#include <optional>

#include "convert/Pixels.h"

// A picture, or the message for the operator: the file's name and what is wrong with it.
struct ImportedPicture {
    std::optional<Picture> picture;
    QString error;
};

// Reads the file, scales it to 70 x 70 with the bicubic filter, gives fully transparent pixels the
// grey background and makes the picture opaque, as the image list keeps it. Refuses, before it
// decodes anything, a file whose decode would take more than the budget (DecodeMemory.h) or whose
// data stops before its structure says it does. Runs on any thread.
ImportedPicture importPicture(const QString& fileName);

// Qt's own allocation limit (128 MB) sees only the picture it allocates, not what a decode needs
// in all: it refused a 6000 x 6000 BMP that fits. The budget, checked against the declared size
// first, is the real bound. Raised once; importPicture does it before it reads a file.
void raiseImportAllocationLimit();
