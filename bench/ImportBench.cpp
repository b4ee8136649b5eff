// Importing photos into the image list through the path "Add Image" takes, beside ImageMagick's
// resize of the same files in the same run, and the ratio of the two.
//
//   bench_import [--benchmark_...] [PHOTO...]
//
// Without photos it makes 20 of 4000 x 3000 with real detail: ImageMagick's plasma fractal where
// ImageMagick is installed, else fractal noise of its own. Without ImageMagick there is nothing to
// compare with, and only Vatcraft's figures are printed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include "ui/pictures/PictureDecoding.h"
#include "ui/pictures/PictureImport.h"

namespace {

// Looked up on PATH, started and named in the closing message by exactly this name, so an
// ImageMagick that offers only another command name counts as not installed.
const QString kConvert = QStringLiteral("convert-im6.q16");
// Filled by main before a benchmark is registered and only read from then on. All three benchmarks
// go through this same list.
QStringList photos;
// Path of main's temporary folder, which is deleted with everything in it when main returns.
QString scratch;
// The fastest whole batch of each contender, in seconds.
double bestVatcraft = std::numeric_limits<double>::infinity();
// Infinity stands for "never ran"; main prints the ratio only once both figures are finite.
double bestImageMagick = std::numeric_limits<double>::infinity();

bool haveImageMagick() { return !QStandardPaths::findExecutable(kConvert).isEmpty(); }

// Fractal value noise: octaves of a smoothly interpolated random lattice, one per channel.
QImage fractalNoise(int width, int height, quint32 seed) {
    const auto lattice = [seed](int x, int y, int channel) {
        quint32 h =
            quint32(x) * 374761393u + quint32(y) * 668265263u + quint32(channel) * 2246822519u + seed * 3266489917u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
    };
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            float value[3] = {0, 0, 0};
            float amplitude = 0.5f;
            for (int cell = 512; cell >= 2; cell /= 2, amplitude *= 0.8f) {
                const int gx = x / cell, gy = y / cell;
                const float fx = float(x % cell) / cell, fy = float(y % cell) / cell;
                const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
                for (int c = 0; c < 3; ++c) {
                    const float top = lattice(gx, gy, c) + (lattice(gx + 1, gy, c) - lattice(gx, gy, c)) * sx;
                    const float bottom =
                        lattice(gx, gy + 1, c) + (lattice(gx + 1, gy + 1, c) - lattice(gx, gy + 1, c)) * sx;
                    value[c] += amplitude * (top + (bottom - top) * sy);
                }
            }
            const auto level = [](float v) { return std::clamp(int(v * 90.0f), 0, 255); };
            row[x] = qRgb(level(value[0]), level(value[1]), level(value[2]));
        }
    }
    return image;
}

QStringList makePhotos(const QString& folder, int count) {
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
    std::fprintf(stderr, "making %d photos of 4000 x 3000 in %s ...\n", count, qPrintable(folder));
    for (int i = 0; i < count; ++i)
        QThreadPool::globalInstance()->start([i, file = files[i]] {
            if (haveImageMagick()) {
                QProcess::execute(
                    kConvert, {QStringLiteral("-size"), QStringLiteral("4000x3000"), QStringLiteral("-seed"),
                               QString::number(1000 + i), QStringLiteral("plasma:fractal"), QStringLiteral("-quality"),
                               QStringLiteral("90"), file});
            } else {
                QImageWriter writer(file, "jpg");
                writer.setQuality(90);
                writer.write(fractalNoise(4000, 3000, quint32(i)));
            }
        });
    QThreadPool::globalInstance()->waitForDone();
    qint64 bytes = 0;
    for (const QString& file : files) bytes += QFileInfo(file).size();
    std::fprintf(stderr, "%lld MB of JPEG\n", static_cast<long long>(bytes / 1000000));
    return files;
}

// Each iteration imports the whole list as one batch. The clock of its own is there because the
// library reports averages, while main compares the fastest batches.
void Vatcraft(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        int added = 0;
        const QString error = PictureImport(nullptr).run(photos, kMaxImages, [&](const Picture&) { ++added; });
        bestVatcraft = std::min(bestVatcraft, clock.nsecsElapsed() / 1e9);
        if (!error.isEmpty()) state.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(added);
    }
    state.counters["threads"] = PictureImport::workers().maxThreadCount();
    // The limit passed to run caps the count too: with kMaxImages at 40, 50 photos count as 40
    // items.
    state.SetItemsProcessed(state.iterations() * std::min<qsizetype>(photos.size(), kMaxImages));
}

void VatcraftOneThread(benchmark::State& state) {
    for (auto _ : state)
        for (const QString& file : photos) {
            DecodedPicture picture = decodePictureFile(file);
            if (!picture.picture) state.SkipWithError(qPrintable(picture.error));
            benchmark::DoNotOptimize(picture);
        }
    state.SetItemsProcessed(state.iterations() * photos.size());
}

// One process per photo, one after the other, as a script would run it.
void ImageMagick(benchmark::State& state) {
    const QString out = QDir(scratch).filePath(QStringLiteral("out.png"));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (const QString& file : photos)
            if (QProcess::execute(kConvert, {QStringLiteral("-define"), QStringLiteral("jpeg:size=280x280"), file,
                                             QStringLiteral("-filter"), QStringLiteral("Catrom"),
                                             QStringLiteral("-resize"), QStringLiteral("70x70!"), out}) != 0)
                state.SkipWithError("convert failed");
        bestImageMagick = std::min(bestImageMagick, clock.nsecsElapsed() / 1e9);
    }
    state.SetItemsProcessed(state.iterations() * photos.size());
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir folder;
    scratch = folder.path();
    for (int i = 1; i < argc; ++i) photos << QString::fromLocal8Bit(argv[i]);
    if (photos.isEmpty()) photos = makePhotos(scratch, 20);

    benchmark::RegisterBenchmark("Import/Vatcraft", Vatcraft)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
    benchmark::RegisterBenchmark("Import/VatcraftOneThread", VatcraftOneThread)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    if (haveImageMagick())
        benchmark::RegisterBenchmark("Import/ImageMagick", ImageMagick)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (std::isfinite(bestVatcraft) && std::isfinite(bestImageMagick))
        std::printf(
            "\n%lld photos, %d threads, fastest batch of each: Vatcraft %.0f ms, ImageMagick %.0f ms, ratio %.2f\n",
            static_cast<long long>(photos.size()), PictureImport::workers().maxThreadCount(), bestVatcraft * 1e3,
            bestImageMagick * 1e3, bestVatcraft / bestImageMagick);
    else if (!haveImageMagick()) std::printf("\n%s is not installed: no comparison\n", qPrintable(kConvert));
    return 0;
}
