// Every text of the window and its dialogs stays readable whatever palette the desktop gives: a
// dark one, a light one of other colours, at start and changed while the editor runs.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTimer>
#include <cmath>

#include "UiTestSupport.h"
#include "ui/app/frmAbout.h"
#include "ui/app/frmMain.h"
#include "ui/pictures/frmImageList.h"
#include "ui/widgets/LinkLabel.h"

Q_DECLARE_METATYPE(QPalette)

namespace {

QPalette darkDesktop() {
    QPalette p;
    const QColor window(45, 45, 48), base(30, 30, 30), text(230, 230, 230);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Link, QColor(90, 160, 255));
    p.setColor(QPalette::Highlight, QColor(60, 110, 180));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    return p;
}

QPalette lightDesktop() {
    QPalette p(QColor(214, 226, 238), QColor(250, 248, 240));  // a bluish button, a cream window
    p.setColor(QPalette::Base, QColor(255, 255, 250));
    p.setColor(QPalette::Highlight, QColor(0, 90, 160));
    return p;
}

// Relative luminance and contrast ratio, as the web's accessibility guidelines define them.
double luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where `widget` draws its text: inside its frame, its box or its bevel, which have colours of
// their own. For a grid, the first product's or group's name.
QRect textArea(QWidget* widget) {
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        return button->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents,
                                               &option, button);
    }
    if (auto* grid = qobject_cast<QTableWidget*>(widget)) {
        const int column = grid->columnCount() - 1;
        const QRect cell = grid->visualItemRect(grid->item(0, column)).adjusted(0, 0, 0, -2);
        return QRect(grid->viewport()->mapTo(grid, cell.topLeft()), cell.size());
    }
    if (auto* bar = qobject_cast<QMenuBar*>(widget))
        return bar->actionGeometry(bar->actions().first()).adjusted(2, 2, -2, -2);
    if (auto* link = qobject_cast<LinkLabel*>(widget)) return link->linkRect();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->contentsRect();
    return widget->rect();
}

// How far the text of `widget` stands out: the contrast of its most different pixel with the
// colour most of its text area is, its background.
double textContrast(QWidget* widget) {
    const QImage image = widget->grab(textArea(widget)).toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xFF000000];
    const QRgb background = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                return a.second < b.second;
                            })->first;
    double best = 1;
    for (const auto& [colour, n] : counts) best = std::max(best, contrast(colour, background));
    return best;
}

// Every control under `root` that shows text, shown, has text that stands out at least 3 : 1, the
// guidelines' least for text at the size of the window's and for controls (the style's selected
// row, white on its blue, is 3.6 : 1).
void checkReadable(QWidget* root, const QString& where) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // A control switched off is meant to be faint.
        if (!w->isVisibleTo(root->window()) || !w->isEnabled()) continue;
        bool shows = false;
        if (auto* label = qobject_cast<QLabel*>(w)) shows = !label->text().isEmpty();
        else if (auto* button = qobject_cast<QAbstractButton*>(w)) shows = !button->text().isEmpty();
        else if (auto* combo = qobject_cast<QComboBox*>(w)) shows = !combo->currentText().isEmpty();
        else shows = qobject_cast<LinkLabel*>(w) || qobject_cast<QTableWidget*>(w) || qobject_cast<QMenuBar*>(w);
        if (!shows) continue;
        const double ratio = textContrast(w);
        QVERIFY2(
            ratio >= 3,
            qPrintable(QStringLiteral("%1: %2 has text at %3 : 1").arg(where, w->objectName()).arg(ratio, 0, 'f', 2)));
    }
}

void checkEveryPage(frmMain& w) {
    checkReadable(control<QWidget>(&w, "pnlMenuProducts"), QStringLiteral("products"));
    checkReadable(control<QWidget>(&w, "msMain"), QStringLiteral("menu bar"));
    clickLink(control<LinkLabel>(&w, "lblMenuGroups"));
    checkReadable(control<QWidget>(&w, "pnlMenuGroups"), QStringLiteral("groups"));
    clickLink(control<LinkLabel>(&w, "linkLabel1"));
    checkReadable(control<QWidget>(&w, "pnllanes"), QStringLiteral("lanes"));
    clickLink(control<LinkLabel>(&w, "lblMenuProducts"));
}

// The desktop's palette for the length of a test.
struct DesktopPalette {
    explicit DesktopPalette(const QPalette& palette) { QApplication::setPalette(palette); }
    ~DesktopPalette() { QApplication::setPalette(before); }
    QPalette before = QApplication::palette();
};

}  // namespace

class PaletteTest : public WindowTest {
    Q_OBJECT
private slots:
    void readableUnderTheDesktopsPalette_data();
    void readableUnderTheDesktopsPalette();
    void theDesignedPaletteCostsNothing();
};

void PaletteTest::readableUnderTheDesktopsPalette_data() {
    QTest::addColumn<QPalette>("desktop");
    QTest::newRow("dark") << darkDesktop();
    QTest::newRow("light") << lightDesktop();
}

void PaletteTest::readableUnderTheDesktopsPalette() {
    QFETCH(QPalette, desktop);
    {
        // The desktop changes its palette while the editor runs; Qt tells the widgets so only while
        // the application's event loop runs.
        QTimer::singleShot(0, qApp, [&] {
            const DesktopPalette changed(desktop);
            QApplication::processEvents();
            checkEveryPage(window());
            QCoreApplication::exit(0);  // not quit(): that would close the windows first
        });
        QApplication::exec();
        if (QTest::currentTestFailed()) return;
    }
    const DesktopPalette atStart(desktop);
    frmMain started;
    started.show();
    QVERIFY(QTest::qWaitForWindowActive(&started));
    checkEveryPage(started);
    QCOMPARE(control<QLabel>(&started, "txtCookTemp")->palette().color(QPalette::WindowText), QColor(Qt::black));
    for (bool select : {true, false}) {
        frmImageList dialog(started.document(), select, &started);
        dialog.show();
        QApplication::processEvents();
        checkReadable(&dialog, QStringLiteral("image list"));
    }
    frmAbout about(&started);
    about.show();
    QApplication::processEvents();
    checkReadable(&about, QStringLiteral("about"));
}

// Where the desktop gives the designed palette (or none), the window sets no palette of its own:
// nothing is drawn twice at start-up. Where it gives another (the Windows style's own is not the
// palette Qt's platforms hand it), the window has the designed one.
void PaletteTest::theDesignedPaletteCostsNothing() {
    const QPalette designed = window().style()->standardPalette();
    const bool desktopDiffers = QApplication::palette() != designed;
    QCOMPARE(window().testAttribute(Qt::WA_SetPalette), desktopDiffers);
    // Either way the window shows the designed colours.
    QVERIFY(window().palette() == designed);
    checkEveryPage(window());
}

REGISTER_UI_TEST(PaletteTest);
#include "PaletteTest.moc"
