#pragma once

#include <QProxyStyle>

// The style of the window, drawing a vertical scroll bar in bands of at most 95 rows, each band
// into an image of its own. Qt's raster engine hands any gradient fill of 96 rows or more to a pool
// of threads, and a list's scroll bar groove was the first such fill: it started six threads, which
// on a virtual machine took two milliseconds of the window's first paint. Each band is the scroll
// bar's own drawing of those rows, so the pixels are the same.
class BandedScrollBarStyle final : public QProxyStyle {
public:
    explicit BandedScrollBarStyle(QStyle* base) : QProxyStyle(base) {}
    // The one instance, on the application's style.
    static BandedScrollBarStyle* instance();
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};
