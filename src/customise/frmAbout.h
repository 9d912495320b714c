#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

// "About...": the product name and version beside the product's picture.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QWidget* Image1;
    QLabel* lblName;
    QPushButton* cmdOK;
};
