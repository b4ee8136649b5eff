#pragma once

#include <QProxyStyle>

// The editor's application style: the style Qt chose for the desktop, drawing every control as
// it does, with one difference: the menu bar's overflow arrow is read from the style's image
// files when it is first drawn or measured, not when the menu bar is made. Qt 6.4's QMenuBar asks
// for the arrow in its constructor; the arrow shows only when the bar is too narrow for its
// items, and reading it made Qt load every image-format plugin it has while the window was still
// being built. Where a later Qt reads the arrow only when it shows it, this class can go.
class ApplicationStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // Makes it the application's style, over the one Qt chose (the desktop's, or the one -style
    // or QT_STYLE_OVERRIDE names). Called before the first widget is made; does nothing when that
    // style cannot be made again by name.
    static void install();
    // The name of the style it draws with: the one to give a style made for single widgets.
    static QString desktopStyleName();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    explicit ApplicationStyle(QStyle* desktop) : QProxyStyle(desktop) {}
};
