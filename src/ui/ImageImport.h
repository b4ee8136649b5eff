// Turning picture files into 70 x 70 pictures of the image list: one file on any thread, and the
// files of one choice decoded side by side on worker threads, added in the order chosen.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "convert/PictureHeaders.h"
#include "convert/Pixels.h"

class QEventLoop;
class QWidget;

// All decodes running at once together never hold more than this. A gibibyte takes the largest
// pictures that cameras and editors write (a 102-megapixel photo saved as a progressive JPEG
// without colour subsampling needs 610 MB of coefficients, in CMYK 815 MB) on any workstation of
// today, and refuses a forged header long before the machine starts to swap.
inline constexpr qint64 kImportBudgetBytes = qint64{1} << 30;

// A picture, or the message for the operator: the file's name and what is wrong with it.
struct ImportedPicture {
    std::optional<Picture> picture;
    QString error;
};

// Reads the file, scales it to 70 x 70 with the bicubic filter, gives fully transparent pixels the
// grey background and makes the picture opaque, as the image list keeps it. Refuses, before it
// decodes anything, a file whose decode would take more than the budget or whose data stops
// before its structure says it does. Runs on any thread.
ImportedPicture importPicture(const QString& fileName);

// The most memory that importing a file with this header takes at once, in bytes: the file itself
// where it is read whole (JPEG), the decoder's buffers and the decoded picture, as each path
// allocates them. For a format without a declared size Qt's allocation limit, raised to the
// budget, is the bound.
qint64 importPeakBytes(const PictureHeader& header, qint64 fileSize);

// The files of one choice, imported in order. While it runs, the event loop runs too (the window
// stays live), and after half a second a progress dialog with Cancel shows over `parent`.
class PictureImport {
public:
    explicit PictureImport(QWidget* parent) : parent_(parent) {}
    PictureImport(const PictureImport&) = delete;
    PictureImport& operator=(const PictureImport&) = delete;

    // Imports `files` until `room` pictures were added, a file failed, or the operator cancelled.
    // `add` receives each picture on the calling thread, in the order of `files`. Returns the
    // message of the file that failed; the files after it are not added even if they were read.
    QString run(const QStringList& files, int room, const std::function<void(const Picture&)>& add);
    // Stops run() before the next picture; what was added stays.
    void cancel();

    // For tests: runs on the worker thread before each file is read, so that a test can hold a
    // batch at a point it chooses. Set it only while no import runs.
    static void setWorkerHook(std::function<void(const QString& fileName)> hook);

private:
    QWidget* parent_;
    QEventLoop* loop_ = nullptr;
    bool cancelled_ = false;
};

// The 53 x 53 tile picture of the image list dialog, in 16-bit colour.
QPixmap thumbnail(const Picture& picture);
