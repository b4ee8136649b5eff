#include "ui/pictures/PictureImport.h"

#include <QEventLoop>
#include <QMutex>
#include <QProgressDialog>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "ui/app/ActiveWindowRestorer.h"
#include "ui/pictures/PictureDecoding.h"

namespace {

std::function<void(const QString&)>& workerHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

// A decode a core. Not on Qt's global pool: Qt's own drawing and image conversions hand work to
// that pool and wait for it, so decodes there kept the progress dialog from being painted, and
// Cancel from being seen, until they were all done. On a pool of their own, two decodes on two
// cores (the display's server on the same two) stall the window's thread no longer than one
// decode does, about 10 ms at the most, and take little more than half its time.
int decodeWorkerCount() { return std::max(1, QThread::idealThreadCount()); }

// Workers that an import left behind still decoding (or stuck in a file system that does not
// answer) when it was cancelled or failed. The pool grows by one for each, so that they never
// take the threads of the imports after them, and shrinks again as each ends.
QMutex abandonedMutex;
int abandonedWorkers = 0;

void countAbandoned(int change) {
    const QMutexLocker lock(&abandonedMutex);
    abandonedWorkers += change;
    PictureImport::workers().setMaxThreadCount(decodeWorkerCount() + abandonedWorkers);
}

// What the workers of one run() share with it. It outlives run() when a cancelled or failed run
// returns while workers still read files; they then find `loop` gone and drop what they made.
struct Batch {
    explicit Batch(int count) : results(std::size_t(count)), done(std::size_t(count), false) {}
    QMutex mutex;
    std::vector<DecodedPicture> results;
    std::vector<bool> done;
    QEventLoop* loop = nullptr;
    std::atomic<bool> stopped{false};
    std::function<void(const QString&)> hook;
    int running = 0;         // workers at work on a file of this batch
    bool abandoned = false;  // run() has returned: those still at work are counted as abandoned
};

}  // namespace

void PictureImport::setWorkerHook(std::function<void(const QString& fileName)> hook) { workerHook() = std::move(hook); }

QThreadPool& PictureImport::workers() {
    static QThreadPool* const pool = [] {
        // Left to the end of the process: a decode still running when its import was cancelled
        // finishes there and drops what it made.
        auto* made = new QThreadPool;
        made->setMaxThreadCount(decodeWorkerCount());
        made->setExpiryTimeout(10000);
        return made;
    }();
    return *pool;
}

void PictureImport::cancel() {
    cancelled_ = true;
    if (loop_) loop_->quit();
}

QString PictureImport::run(const QStringList& files, int room, const std::function<void(const Picture&)>& add) {
    const int count = int(std::min<qsizetype>(files.size(), std::max(room, 0)));
    if (count == 0) return {};
    raiseImportAllocationLimit();
    cancelled_ = false;
    QEventLoop loop;
    loop_ = &loop;
    auto batch = std::make_shared<Batch>(count);
    batch->loop = &loop;
    batch->hook = workerHook();
    for (int i = 0; i < count; ++i) {
        workers().start([batch, i, file = files[i]] {
            Batch& work = *batch;
            {
                const QMutexLocker lock(&work.mutex);
                if (work.abandoned) return;  // stopped before it began
                ++work.running;
            }
            std::optional<DecodedPicture> result;
            if (work.hook) work.hook(file);
            if (!work.stopped.load()) result = decodePictureFile(file, &work.stopped);
            bool abandoned = false;
            {
                const QMutexLocker lock(&batch->mutex);
                --batch->running;
                abandoned = batch->abandoned;
                if (result) {
                    batch->results[std::size_t(i)] = std::move(*result);
                    batch->done[std::size_t(i)] = true;
                    if (batch->loop) QMetaObject::invokeMethod(batch->loop, &QEventLoop::quit, Qt::QueuedConnection);
                }
            }
            if (abandoned) countAbandoned(-1);
        });
    }

    const ActiveWindowRestorer back;
    QProgressDialog progress(QStringLiteral("Adding images..."), QStringLiteral("Cancel"), 0, count, parent_);
    if (parent_) progress.setWindowTitle(parent_->windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setMinimumDuration(500);
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    progress.setValue(0);

    QString error;
    int added = 0;
    while (added < count && !cancelled_ && !progress.wasCanceled()) {
        std::optional<DecodedPicture> next;
        {
            const QMutexLocker lock(&batch->mutex);
            if (batch->done[std::size_t(added)]) next = std::move(batch->results[std::size_t(added)]);
        }
        if (!next) {
            // A worker's result, Cancel, or cancel() ends the wait; the loop looks again.
            loop.exec();
            continue;
        }
        if (!next->picture) {
            error = next->error;
            break;
        }
        add(*next->picture);
        progress.setValue(++added);
    }
    // The last picture may have come in with Cancel.
    if (progress.wasCanceled() && added < count) cancelled_ = true;
    // Files not begun yet are dropped at once; a decode still running stops at its next read of
    // its file, and one that is stuck no longer counts against the pool.
    workers().clear();
    int left = 0;
    {
        const QMutexLocker lock(&batch->mutex);
        batch->stopped = true;
        batch->loop = nullptr;
        batch->abandoned = true;
        left = batch->running;
    }
    if (left > 0) countAbandoned(left);
    loop_ = nullptr;
    return error;
}
