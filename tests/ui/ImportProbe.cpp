// Imports each file named on the command line as "Add Image" reads it, in a process of its own,
// and prints one line a file with the message (or "imported"), then the peak resident memory of
// the whole process in kilobytes. The image list tests use it to bound what a hostile file costs.
#include <sys/resource.h>

#include <QCoreApplication>
#include <cstdio>

#include "ui/pictures/PictureDecoding.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const DecodedPicture result = decodePictureFile(QString::fromLocal8Bit(argv[i]));
        std::printf("%s\n", result.picture ? "imported" : qPrintable(result.error));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}
