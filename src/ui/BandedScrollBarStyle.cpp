#include "ui/BandedScrollBarStyle.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

BandedScrollBarStyle* BandedScrollBarStyle::instance() {
    static BandedScrollBarStyle* const style =
        new BandedScrollBarStyle(QStyleFactory::create(QApplication::style()->name()));
    return style;
}

void BandedScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                              QPainter* painter, const QWidget* widget) const {
    constexpr int kBand = 64;
    const QRect whole = option->rect;
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || bar->orientation != Qt::Vertical || whole.height() <= kBand) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    for (int top = whole.top(); top <= whole.bottom(); top += kBand) {
        const QRect band(whole.left(), top, whole.width(), std::min(kBand, whole.bottom() + 1 - top));
        QImage image((QSizeF(band.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            QPainter bandPainter(&image);
            bandPainter.translate(-band.topLeft());
            bandPainter.setFont(painter->font());
            QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
        }
        painter->drawImage(band.topLeft(), image);
    }
}
