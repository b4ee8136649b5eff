// Decoding a picture file into a 70 x 70 picture of the image list, on any thread.
#pragma once

#include <QString>
#include <atomic>
#include <optional>

#include "convert/Pixels.h"

// A picture, or the message for the operator: the file's name and what is wrong with it.
struct DecodedPicture {
    std::optional<Picture> picture;
    QString error;
};

// Reads the file, scales it to 70 x 70 with the bicubic filter, gives fully transparent pixels the
// grey background and makes the picture opaque, as the image list keeps it. Refuses, before it
// decodes anything, a file whose decode would take more than the budget (DecodeMemory.h) or whose
// data stops before its structure says it does. Only a regular file is read, and opening it never
// waits (a FIFO, a device). Once `stop` is set, a decode that reads its file as it goes (Qt's
// readers) fails at its next read, so a long decode ends soon after; a JPEG is decoded from memory
// in one call whose time the budget bounds. Runs on any thread.
DecodedPicture decodePictureFile(const QString& fileName, const std::atomic<bool>* stop = nullptr);

// Qt's own allocation limit (128 MB) sees only the picture it allocates, not what a decode needs
// in all: it refused a 6000 x 6000 BMP that fits. The budget, checked against the declared size
// first, is the real bound. Raised once; decodePictureFile does it before it reads a file.
void raiseImportAllocationLimit();
