#include "ui/ProgramIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <map>

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Hands out the size that fits best (the smallest that is at least as large, else the largest),
// decoding its PNG the first time.
class ProgramIconEngine final : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = bestSide(size);
        QPixmap& cached = decoded_[side];
        if (cached.isNull()) cached = QPixmap(QStringLiteral(":/icons/vatcraft-%1.png").arg(side));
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
        const int side = std::min(bestSide(size), std::min(size.width(), size.height()));
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : kSizes) sizes << QSize(side, side);
        return sizes;
    }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }

private:
    static int bestSide(const QSize& size) {
        const int wanted = std::max(size.width(), size.height());
        for (int side : kSizes)
            if (side >= wanted) return side;
        return kSizes[std::size(kSizes) - 1];
    }
    std::map<int, QPixmap> decoded_;
};

}  // namespace

// QIcon takes ownership of the engine; each call starts with an empty map.
QIcon programIcon() { return QIcon(new ProgramIconEngine); }
