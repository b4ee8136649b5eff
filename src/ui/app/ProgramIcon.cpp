#include "ui/app/ProgramIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <map>

#include "ui/app/ProgramIconPixels.h"

namespace {

// Hands out the size that fits best (the smallest that is at least as large, else the largest),
// made from its embedded pixels the first time.
class ProgramIconEngine final : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const IconPixels& best = bestSize(size);
        const int side = best.side;
        QPixmap& cached = made_[side];
        if (cached.isNull())
            cached = QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(best.pixels), side, side,
                                               side * int(sizeof(std::uint32_t)), QImage::Format_ARGB32));
        QPixmap result = cached;
        if (result.size() != size && !size.isEmpty())
            result = result.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        (void)state;
        return mode == QIcon::Normal ? result : QIconEngine::pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(bestSize(size).side, std::min(size.width(), size.height()));
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int i = 0; i < kProgramIconSizeCount; ++i)
            sizes << QSize(kProgramIconSizes[i].side, kProgramIconSizes[i].side);
        return sizes;
    }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }

private:
    static const IconPixels& bestSize(const QSize& size) {
        const int wanted = std::max(size.width(), size.height());
        for (int i = 0; i < kProgramIconSizeCount; ++i)
            if (kProgramIconSizes[i].side >= wanted) return kProgramIconSizes[i];
        return kProgramIconSizes[kProgramIconSizeCount - 1];
    }
    std::map<int, QPixmap> made_;
};

}  // namespace

QIcon programIcon() { return QIcon(new ProgramIconEngine); }
