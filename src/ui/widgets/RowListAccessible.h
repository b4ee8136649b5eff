// What a screen reader learns of a row list: a table of its cells, each named by its text, the
// selected row's cells selected and the current cell focused.
#pragma once

class QAccessibleInterface;
class RowList;

QAccessibleInterface* rowListAccessible(RowList* list);
