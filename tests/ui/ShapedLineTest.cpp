// Text shaped once must look exactly like the toolkit's own drawing of it: a line drawn from its
// layout beside QPainter::drawText, the fit it reports beside QFontMetrics::elidedText, and labels
// that draw their own box and text beside plain QLabels.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/style/Fonts.h"
#include "ui/widgets/ElidingLabel.h"
#include "ui/widgets/ShapedLine.h"

namespace {

const char* const kTexts[] = {"Cook Temp",   "FRENCH FRIES",   "350°F",     "02:00:00",        "W",
                              "ВСЕ РЕЦЕПТЫ", "すべてのレシピ", "AVAWAY To", "Product Disabled"};

QList<QFont> fonts() {
    return {Fonts::sans(8.25, true), Fonts::arial(8.25), Fonts::sans(9.75), Fonts::arial(9.75, true)};
}

QImage canvas() {
    QImage image(160, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill two canvases could differ before
    // anything is drawn.
    image.fill(Qt::white);
    return image;
}

}  // namespace

class ShapedLineTest : public QObject {
    Q_OBJECT
private slots:
    void drawsAsDrawTextDoes_data();
    void drawsAsDrawTextDoes();
    void drawsAtABaselineAsDrawTextDoes();
    void fitsWhereElidedTextKeepsTheText();
    void labelsLookAsQLabels_data();
    void labelsLookAsQLabels();
    void labelsMeasureAsQLabels();
};

void ShapedLineTest::drawsAsDrawTextDoes_data() {
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("flags");
    // The narrow rectangle is smaller than the longer texts, so alignment has to cope with
    // overflow and the clip flag makes a visible difference.
    const QRect wide(3, 2, 150, 23), narrow(10, 5, 31, 11);
    const int v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    const int h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // 2 rectangles, 3 vertical and 3 horizontal alignments, with and without clipping, give 36
    // rows. The first is AlignTop (0x20) with AlignLeft (0x1) and is named "150x23, flags 21".
    for (const QRect& rect : {wide, narrow})
        for (int vertical : v)
            for (int horizontal : h)
                for (int clip : {0, int(Qt::TextDontClip)})
                    QTest::addRow("%dx%d, flags %x", rect.width(), rect.height(), vertical | horizontal | clip)
                        << rect << (vertical | horizontal | clip);
}

void ShapedLineTest::drawsAsDrawTextDoes() {
    QFETCH(QRect, rect);
    QFETCH(int, flags);
    for (const QFont& font : fonts())
        for (const char* text : kTexts) {
            const QString line = QString::fromUtf8(text);
            QImage expected = canvas(), drawn = canvas();
            {
                // Each painter has its own scope, so it has finished with its image before the two
                // images are compared.
                QPainter painter(&expected);
                painter.setFont(font);
                painter.drawText(rect, flags, line);
            }
            {
                QPainter painter(&drawn);
                painter.setFont(font);
                // The image is passed along so that the line is shaped for the device it is drawn
                // on.
                ShapedLine(line, font, &drawn).draw(painter, rect, flags);
            }
            QVERIFY2(drawn == expected, qPrintable(line + QLatin1String(" in ") + font.toString()));
        }
}

// Links: underlined, from a point on the baseline.
void ShapedLineTest::drawsAtABaselineAsDrawTextDoes() {
    // The font is taken by value, because the loop below switches its underline on and off.
    for (QFont font : fonts())
        for (bool underline : {false, true}) {
            font.setUnderline(underline);
            for (const char* text : kTexts) {
                const QString line = QString::fromUtf8(text);
                QImage expected = canvas(), drawn = canvas();
                for (QImage* image : {&expected, &drawn}) {
                    QPainter painter(image);
                    painter.setFont(font);
                    painter.setPen(Qt::blue);
                    // With a point instead of a rectangle, drawText takes y as the baseline, which
                    // is what drawAt is given too.
                    if (image == &expected) painter.drawText(QPointF(4, 17), line);
                    else ShapedLine(line, font, image).drawAt(painter, 4, 17);
                }
                QVERIFY2(drawn == expected, qPrintable(line + QLatin1String(" in ") + font.toString()));
            }
        }
}

void ShapedLineTest::fitsWhereElidedTextKeepsTheText() {
    QImage device = canvas();
    for (const QFont& font : fonts())
        for (const char* text : kTexts) {
            const QString line = QString::fromUtf8(text);
            const ShapedLine shaped(line, font, &device);
            const QFontMetrics metrics(font, &device);
            QVERIFY(shaped.width() > 0);
            for (int room = int(shaped.width()) - 2; room <= int(shaped.width()) + 2; ++room)
                QVERIFY2(shaped.fitsIn(room) == (metrics.elidedText(line, Qt::ElideRight, room) == line),
                         qPrintable(QStringLiteral("%1 in %2 pixels").arg(line).arg(room)));
        }
    // handles() must turn down an empty text, spaces at either end, line breaks and tabs. Labels
    // still have to show such texts, and the label tests below include some of them.
    for (const char* refused : {"", " leading", "trailing ", "two\nlines", "a\ttab"})
        QVERIFY2(!ShapedLine::handles(QString::fromUtf8(refused)), refused);
}

// Captions and headers: boxed, left with an indent or centred, the text whole or cut.
void ShapedLineTest::labelsLookAsQLabels_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("indent");
    const int left = Qt::AlignLeft | Qt::AlignVCenter, centred = Qt::AlignCenter;
    QTest::newRow("a caption") << "Product Disabled" << left << 2;
    // An indent of -1 is QLabel's default, which leaves it to the label to work out the indent
    // from its frame.
    QTest::newRow("a header") << "MENU PRODUCTS" << centred << -1;
    QTest::newRow("a caption too long") << "Product Disabled Product Disabled" << left << 2;
    QTest::newRow("an empty caption") << "" << left << 2;
    QTest::newRow("two lines") << "FRENCH\nFRIES" << centred << -1;
    QTest::newRow("a caption at the top") << "Cook Temp" << int(Qt::AlignLeft | Qt::AlignTop) << 2;
}

void ShapedLineTest::labelsLookAsQLabels() {
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(int, indent);
    ElidingLabel label;
    QLabel plain;
    // The cast gives both list elements the type QLabel*, without which the loop could not deduce
    // one.
    for (QLabel* l : {static_cast<QLabel*>(&label), &plain}) {
        l->setFont(Fonts::sans(8.25, true));
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setAlignment(Qt::Alignment(alignment));
        l->setIndent(indent);
        l->resize(155, 23);
    }
    label.setText(text);
    // A plain QLabel does not shorten its text, so it is handed the result of the cut; the test
    // covers how that is drawn, not where it is cut.
    plain.setText(label.shownText());  // the whole text, or the text as cut
    QCOMPARE(label.grab().toImage(), plain.grab().toImage());
    // Shaped once, kept: a new text is shaped anew.
    label.setText(QStringLiteral("Cook Time"));
    plain.setText(QStringLiteral("Cook Time"));
    QCOMPARE(label.grab().toImage(), plain.grab().toImage());
}

// A label's size hints from its shaped line are QLabel's: every text and font, with margins,
// indents, frames and contents margins, and the texts QLabel measures its own way.
void ShapedLineTest::labelsMeasureAsQLabels() {
    struct Look {
        int margin, indent, frame, alignment;
        QMargins contents;
    };
    const Look looks[] = {
        {0, -1, QFrame::NoFrame, Qt::AlignLeft | Qt::AlignVCenter, {6, 0, 8, 0}},
        {0, 2, QFrame::Box, Qt::AlignLeft | Qt::AlignVCenter, {}},
        {0, -1, QFrame::Box, Qt::AlignCenter, {}},
        {3, -1, QFrame::Box, Qt::AlignLeft | Qt::AlignTop, {1, 2, 3, 4}},
        {1, 5, QFrame::NoFrame, Qt::AlignRight | Qt::AlignBottom, {}},
    };
    QStringList texts;
    for (const char* t : kTexts) texts << QString::fromUtf8(t);
    texts << QStringLiteral("Version 20.00.007") << QString() << QStringLiteral("two\nlines")
          << QStringLiteral(" spaced ") << QStringLiteral("<b>rich</b>") << QStringLiteral("a\ttab")
          << QStringLiteral("שלום");
    for (const QFont& font : fonts())
        for (const Look& look : looks)
            for (const QString& text : texts) {
                ElidingLabel label(text, nullptr);
                QLabel plain(text);
                for (QLabel* l : {static_cast<QLabel*>(&label), &plain}) {
                    l->setFont(font);
                    l->setMargin(look.margin);
                    l->setIndent(look.indent);
                    l->setFrameShape(QFrame::Shape(look.frame));
                    l->setAlignment(Qt::Alignment(look.alignment));
                    l->setContentsMargins(look.contents);
                }
                const QString what = QStringLiteral("%1 in %2 %3, margin %4, indent %5")
                                         .arg(text, font.family())
                                         .arg(font.pointSizeF())
                                         .arg(look.margin)
                                         .arg(look.indent);
                QVERIFY2(label.sizeHint() == plain.sizeHint(), qPrintable(what));
                QVERIFY2(label.minimumSizeHint() == plain.minimumSizeHint(), qPrintable(what));
            }
    // A new text is measured anew.
    ElidingLabel label(QStringLiteral("W"), nullptr);
    QLabel plain(QStringLiteral("W"));
    const QSize narrow = label.sizeHint();
    label.setText(QStringLiteral("Version 20.00.007"));
    plain.setText(QStringLiteral("Version 20.00.007"));
    QVERIFY(label.sizeHint().width() > narrow.width());
    QCOMPARE(label.sizeHint(), plain.sizeHint());
}

REGISTER_UI_TEST(ShapedLineTest);
#include "ShapedLineTest.moc"
