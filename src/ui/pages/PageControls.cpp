#include "ui/pages/PageControls.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "data/KP8Menus.h"
#include "ui/style/Fonts.h"
#include "ui/widgets/ButtonKeys.h"
#include "ui/widgets/DropDownList.h"
#include "ui/widgets/ElidingLabel.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/widgets/ListGrid.h"

namespace PageControls {
void boxed(QFrame* frame) {
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
}

QLabel* sectionHeader(PageLayout& layout, QWidget* page, const char* name, const QString& text, const QRect& r) {
    auto* label = layout.place(new ElidingLabel(text, page), r);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(Fonts::sans(8.25, true));
    label->setAlignment(Qt::AlignCenter);
    boxed(label);
    return label;
}

ElidingLabel* captionLabel(PageLayout& layout, QWidget* page, const char* name, const QString& text, const QRect& r) {
    auto* label = layout.place(new ElidingLabel(text, page), r);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(Fonts::sans(8.25, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setIndent(2);
    boxed(label);
    return label;
}

QComboBox* dropDown(PageLayout& layout, QWidget* page, const char* name, const QRect& r) {
    // The list's font is the page's own (see LaidOutPage): setting a combo box's font would build
    // its drop-down list at once.
    auto* combo = layout.place(new DropDownList(page), r);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(false);
    return combo;
}

ListGrid* listGrid(PageLayout& layout, QWidget* page, const char* name, const QRect& r,
                   std::initializer_list<int> widths, PageLayout::Anchor anchor) {
    auto* grid = layout.place(new ListGrid(page), r, anchor);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setColumnCount(static_cast<int>(widths.size()));
    int column = 0;
    for (int width : widths) grid->setColumnWidth(column++, width);
    return grid;
}

QFrame* radioPair(PageLayout& layout, QWidget* page, const char* name, const QRect& r, QRadioButton*& first,
                  const char* firstName, const QString& firstText, QRadioButton*& second, const char* secondName,
                  const QString& secondText, int secondX) {
    auto* panel = layout.place(new QFrame(page), r);
    panel->setObjectName(QString::fromLatin1(name));
    boxed(panel);
    first = new QRadioButton(firstText, panel);
    first->setObjectName(QString::fromLatin1(firstName));
    second = new QRadioButton(secondText, panel);
    second->setObjectName(QString::fromLatin1(secondName));
    for (QRadioButton* b : {first, second}) b->setFont(Fonts::sans(8.25, true));
    first->setGeometry(3, 1, secondX - 6, 20);
    second->setGeometry(secondX, 1, r.width() - secondX - 3, 20);
    return panel;
}

QPushButton* button(PageLayout& layout, QWidget* page, const char* name, const QString& text, int x, int y) {
    auto* b = layout.place(new QPushButton(text, page), QRect(x, y, 101, 28));
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(Fonts::sans(8.25, true));
    b->setAutoDefault(false);
    pressOnReturn(b);
    return b;
}

LinkLabel* pageLink(PageLayout& layout, QWidget* page, const char* name, const QString& text, QPoint at, QSize size) {
    auto* link = new LinkLabel(text, page);
    link->setObjectName(QString::fromLatin1(name));
    link->setFont(Fonts::sans(8.25, true));
    if (size.isEmpty()) {
        link->adjustSize();
        size = link->size();
    } else {
        link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    return layout.place(link, QRect(at, size));
}

QStringList languageItems() {
    QStringList items;
    for (const char* language : languageNames) items << QString::fromLatin1(language);
    return items;
}
}  // namespace PageControls
