// The list grids of the pages.
#pragma once

class QTableWidget;

// The three list grids: no headers, whole-row single selection, read-only, horizontal grid lines.
void setUpListGrid(QTableWidget* grid);
// The selected row of such a grid, or -1.
int selectedRow(const QTableWidget* grid);
