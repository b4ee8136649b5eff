// The control styles the pages share: each control gets its object name and is placed on its page.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "ui/pages/PageLayout.h"

class ElidingLabel;
class LinkLabel;
class ListGrid;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace PageControls {
// A plain box one pixel wide round `frame`: the captions', the value labels' and the radio pairs'.
void boxed(QFrame* frame);
// "MENU PRODUCTS": bold, boxed, centred.
QLabel* sectionHeader(PageLayout& layout, QWidget* page, const char* name, const QString& text, const QRect& r);
// "Cook Temp": bold, boxed, left-aligned, cut with an ellipsis when too long.
ElidingLabel* captionLabel(PageLayout& layout, QWidget* page, const char* name, const QString& text, const QRect& r);
// A drop-down list that cannot be typed into, in the page's font.
QComboBox* dropDown(PageLayout& layout, QWidget* page, const char* name, const QRect& r);
// A list grid with its column widths.
ListGrid* listGrid(PageLayout& layout, QWidget* page, const char* name, const QRect& r,
                   std::initializer_list<int> widths, PageLayout::Anchor anchor = PageLayout::Anchor::Top);
// A boxed panel, 23 high, holding two radio buttons; the second at `secondX` in the panel.
QFrame* radioPair(PageLayout& layout, QWidget* page, const char* name, const QRect& r, QRadioButton*& first,
                  const char* firstName, const QString& firstText, QRadioButton*& second, const char* secondName,
                  const QString& secondText, int secondX);
// A bold button of 101 x 28 at (x, y).
QPushButton* button(PageLayout& layout, QWidget* page, const char* name, const QString& text, int x, int y);
// A page link in bold; an empty size fits the link's text.
LinkLabel* pageLink(PageLayout& layout, QWidget* page, const char* name, const QString& text, QPoint at,
                    QSize size = QSize());
// The ten languages, in index order.
QStringList languageItems();
}  // namespace PageControls
