// libjpeg-turbo's decompressor, loaded when the first JPEG is decoded rather than with the program:
// mapped and linked at start-up, the library cost every start 0.7 M instructions, most of them the
// dynamic linker's, looking through it for the symbols of Qt and the C library.
#pragma once

#include <turbojpeg.h>
#include <QString>

struct TurboJpeg {
    decltype(&tjInitDecompress) initDecompress;
    decltype(&tjDestroy) destroy;
    decltype(&tjGetErrorStr2) errorText;
    decltype(&tjGetErrorCode) errorCode;
    decltype(&tjDecompressHeader3) decompressHeader;
    decltype(&tjDecompress2) decompress;
};

// The library's functions, loaded once, from any thread; null when the library cannot be loaded,
// and `error` then says why.
const TurboJpeg* turboJpeg(QString& error);
