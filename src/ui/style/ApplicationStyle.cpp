#include "ui/style/ApplicationStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// A standard icon that asks the style for itself the first time anything needs it, with the
// option the caller gave (or the layout direction of the moment it was asked for). Everything
// it answers is the style's own icon's answer.
class DeferredStandardIcon final : public QIconEngine {
public:
    DeferredStandardIcon(const QStyle* style, QStyle::StandardPixmap pixmap, const QStyleOption* option,
                         const QWidget* widget)
        : style_(style), pixmap_(pixmap), widget_(widget) {
        if (option) {
            option_ = *option;
        } else {
            option_.direction = QGuiApplication::layoutDirection();
        }
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // As the style's image-file icons paint: `rect` is already fitted to the icon's actual
        // size, and their pixmap for it is drawn into it.
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // `size` is in device pixels here; QIcon::pixmap takes it in logical ones.
        return scale > 0 ? icon().pixmap(size / scale, scale, mode, state) : pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredStandardIcon"); }
    QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }

private:
    const QIcon& icon() {
        if (!read_) {
            // The style may have been replaced since; the application's answers then.
            const QStyle* style = style_ ? style_.data() : QApplication::style();
            icon_ = style->standardIcon(pixmap_, &option_, widget_);
            read_ = true;
        }
        return icon_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap pixmap_;
    QStyleOption option_;
    QPointer<const QWidget> widget_;
    bool read_ = false;
    QIcon icon_;
};

}  // namespace

void ApplicationStyle::install() {
    if (qobject_cast<ApplicationStyle*>(QApplication::style())) return;
    QStyle* desktop = QStyleFactory::create(QApplication::style()->name());
    if (!desktop) return;
    QApplication::setStyle(new ApplicationStyle(desktop));
}

QString ApplicationStyle::desktopStyleName() {
    const QStyle* style = QApplication::style();
    if (const auto* ours = qobject_cast<const ApplicationStyle*>(style)) style = ours->baseStyle();
    return style->name();
}

QIcon ApplicationStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                     const QWidget* widget) const {
    if (standardIcon != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    return QIcon(new DeferredStandardIcon(baseStyle(), standardIcon, option, widget));
}
