// Tab and Shift+Tab within the page in view. The pages lie one over the other and the lanes page
// is never hidden, so Qt's own focus chain would run on into the controls of a page out of view.
#pragma once

class QWidget;

// Whether Tab stops at `widget`: a control that takes the focus from the keyboard, shown and
// enabled.
bool isTabStop(const QWidget* widget);

// `stand` takes the place of `place` in the Tab order while it has the focus: Tab from an open
// inline editor goes on from its label, Shift+Tab back from it. Null gives the editor its own.
void standInTabOrderFor(QWidget* stand, QWidget* place);

// The tab stop of `page` after `from` (before it, for !next), going round the page; `from` may lie
// outside the page, or be null: the page's first (or last) stop. Null when the page has none.
QWidget* nextTabStop(QWidget* page, QWidget* from, bool next);
