// The files of one choice in the image list, decoded side by side on worker threads and added in
// the order chosen, with a progress dialog when it takes a while.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "convert/Pixels.h"

class QEventLoop;
class QThreadPool;
class QWidget;

// While it runs, the event loop runs too (the window stays live), and after half a second a
// progress dialog with Cancel shows over `parent`.
class PictureImport {
public:
    explicit PictureImport(QWidget* parent) : parent_(parent) {}
    PictureImport(const PictureImport&) = delete;
    PictureImport& operator=(const PictureImport&) = delete;

    // Imports `files` until `room` pictures were added, a file failed, or the operator cancelled.
    // `add` receives each picture on the calling thread, in the order of `files`. Returns the
    // message of the file that failed; the files after it are not added even if they were read.
    QString run(const QStringList& files, int room, const std::function<void(const Picture&)>& add);
    // Stops run() before the next picture.
    void cancel();
    // Whether the last run() ended by cancel() or the progress dialog's Cancel.
    bool wasCancelled() const { return cancelled_; }

    // The threads that decode the files: a pool of the imports' own.
    static QThreadPool& workers();

    // For tests: runs on the worker thread before each file is read, so that a test can hold a
    // batch at a point it chooses. Set it only while no import runs.
    static void setWorkerHook(std::function<void(const QString& fileName)> hook);

private:
    QWidget* parent_;
    QEventLoop* loop_ = nullptr;
    bool cancelled_ = false;
};
