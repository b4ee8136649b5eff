// The list grids of the pages.
#pragma once

#include <QTableWidget>

// A list grid: no headers, whole-row single selection, read-only, horizontal grid lines. With
// `setMarksTheRow`, the keyboard's place shows as a focus mark round its whole row, as clear as a
// value label's, rather than the style's mark on the one cell it is in.
class ListGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ListGrid(QWidget* parent = nullptr);
    void setMarksTheRow(bool marks) { marksTheRow_ = marks; }
    bool marksTheRow() const { return marksTheRow_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool marksTheRow_ = false;
};

// The selected row of such a grid, or -1.
int selectedRow(const QTableWidget* grid);
