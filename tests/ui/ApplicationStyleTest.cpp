// The application style reads the menu bar's overflow arrow when it is first needed: the arrow
// must then be the desktop style's own in every way it can be asked for.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "UiTestSupport.h"
#include "ui/style/ApplicationStyle.h"

class ApplicationStyleTest : public QObject {
    Q_OBJECT
private slots:
    void overflowArrowAsTheStyle();
};

// The arrow of the menu bar's overflow button answers as the desktop style's arrow does, in every
// size, state, pixel ratio and direction, drawn or painted; the direction is the one of the moment
// it was asked for, as with the style's own. A menu bar too narrow for its items shows it.
void ApplicationStyleTest::overflowArrowAsTheStyle() {
    QVERIFY(qobject_cast<ApplicationStyle*>(QApplication::style()));
    const std::unique_ptr<QStyle> desktop(QStyleFactory::create(ApplicationStyle::desktopStyleName()));
    QVERIFY(desktop);
    constexpr auto kArrow = QStyle::SP_ToolBarHorizontalExtensionButton;
    const auto painted = [](const QIcon& icon, QIcon::Mode mode) {
        QImage image(48, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        icon.paint(&painter, QRect(3, 5, 40, 30), Qt::AlignRight | Qt::AlignBottom, mode);
        icon.paint(&painter, QRect(0, 0, 11, 9), Qt::AlignCenter, mode);
        return image;
    };
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.direction = direction;
        for (const QStyleOption* given :
             {static_cast<const QStyleOption*>(nullptr), static_cast<const QStyleOption*>(&option)}) {
            QGuiApplication::setLayoutDirection(given ? Qt::LeftToRight : direction);
            const QIcon deferred = QApplication::style()->standardIcon(kArrow, given);
            const QIcon plain = desktop->standardIcon(kArrow, given);
            QGuiApplication::setLayoutDirection(given ? direction : Qt::LeftToRight);
            QCOMPARE(deferred.isNull(), plain.isNull());
            QCOMPARE(deferred.name(), plain.name());
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                QCOMPARE(deferred.availableSizes(mode), plain.availableSizes(mode));
                for (const int side : {8, 12, 16, 20, 32, 64, 128}) {
                    const QSize size(side, side);
                    QCOMPARE(deferred.actualSize(size, mode), plain.actualSize(size, mode));
                    for (const qreal ratio : {1.0, 2.0}) {
                        const QPixmap a = deferred.pixmap(size, ratio, mode), b = plain.pixmap(size, ratio, mode);
                        QCOMPARE(a.devicePixelRatio(), b.devicePixelRatio());
                        QCOMPARE(a.toImage(), b.toImage());
                    }
                }
                QCOMPARE(painted(deferred, mode), painted(plain, mode));
            }
        }
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);

    QMenuBar bar;
    for (const char* title : {"&File", "&Edit", "&View", "&Tools", "&Help"}) bar.addMenu(QString::fromLatin1(title));
    bar.resize(70, bar.sizeHint().height());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(overflow && overflow->isVisible());
    const QSize shown = overflow->iconSize();
    QVERIFY(!overflow->icon().pixmap(shown).isNull());
    QCOMPARE(overflow->icon().pixmap(shown).toImage(), desktop->standardIcon(kArrow).pixmap(shown).toImage());
}

REGISTER_UI_TEST(ApplicationStyleTest);
#include "ApplicationStyleTest.moc"
