#include "ui/style/BandedScrollBarStyle.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include "ui/style/ApplicationStyle.h"

BandedScrollBarStyle* BandedScrollBarStyle::instance() {
    static BandedScrollBarStyle* const style =
        new BandedScrollBarStyle(QStyleFactory::create(ApplicationStyle::desktopStyleName()));
    return style;
}

void BandedScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                              QPainter* painter, const QWidget* widget) const {
    constexpr int kBand = 95;
    const QRect whole = option->rect;
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || bar->orientation != Qt::Vertical || whole.height() <= kBand) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    // Each band is drawn with the groove, which the style fills across the whole bar, and with the
    // slider and the arrow buttons only where they reach into it: each of them draws within its
    // own rectangle (the margin keeps an edge drawn on its border), so leaving it out of a band it
    // does not reach leaves the band's pixels as they are.
    constexpr int kMargin = 2;
    const SubControl parts[] = {SC_ScrollBarSlider, SC_ScrollBarSubLine, SC_ScrollBarAddLine};
    QRect partRects[std::size(parts)];
    for (std::size_t i = 0; i < std::size(parts); ++i)
        partRects[i] =
            proxy()->subControlRect(control, bar, parts[i], widget).adjusted(-kMargin, -kMargin, kMargin, kMargin);
    const SubControls everywhere =
        bar->subControls & ~SubControls(SC_ScrollBarSlider | SC_ScrollBarSubLine | SC_ScrollBarAddLine);
    QStyleOptionSlider partial = *bar;
    for (int top = whole.top(); top <= whole.bottom(); top += kBand) {
        const QRect band(whole.left(), top, whole.width(), std::min(kBand, whole.bottom() + 1 - top));
        partial.subControls = everywhere;
        for (std::size_t i = 0; i < std::size(parts); ++i)
            if ((bar->subControls & parts[i]) && partRects[i].intersects(band)) partial.subControls |= parts[i];
        QImage image((QSizeF(band.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            QPainter bandPainter(&image);
            bandPainter.translate(-band.topLeft());
            bandPainter.setFont(painter->font());
            QProxyStyle::drawComplexControl(control, &partial, &bandPainter, widget);
        }
        painter->drawImage(band.topLeft(), image);
    }
}
