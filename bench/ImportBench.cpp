// Importing 20 photos of 4000 x 3000 pixels into the image list, as "Add Image" does.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "ui/ImageImport.h"

namespace {

QStringList makePhotos(const QTemporaryDir& dir, int count) {
    QStringList files;
    for (int i = 0; i < count; ++i) {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&photo);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, QColor(200, 120 + i, 40));
        gradient.setColorAt(1, QColor(30, 60, 160 - i));
        painter.fillRect(photo.rect(), gradient);
        painter.setBrush(QColor(240, 200, 90));
        for (int k = 0; k < 40; ++k) painter.drawEllipse(QPoint((k * 397 + i * 53) % 4000, (k * 211) % 3000), 180, 120);
        painter.end();
        const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
        photo.save(path, "JPEG", 90);
        files << path;
    }
    return files;
}

void ImportTwentyPhotos(benchmark::State& state) {
    QTemporaryDir dir;
    const QStringList files = makePhotos(dir, 20);
    for (auto _ : state) {
        for (const QString& file : files) {
            auto picture = importPicture(file);
            if (!picture.picture) state.SkipWithError("a photo did not import");
            benchmark::DoNotOptimize(picture);
        }
    }
    state.SetItemsProcessed(state.iterations() * files.size());
}
BENCHMARK(ImportTwentyPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
