// The About dialog: program name and version.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblProductName = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* btnAccept = nullptr;
};
