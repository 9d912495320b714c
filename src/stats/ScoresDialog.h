#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// A statistics dialog that shows the results of every listed player: they are loaded into the
// score store when it is made and released when it closes, whichever way it closes.
class ScoresDialog : public QDialog {
    Q_OBJECT
public:
    ~ScoresDialog() override;
    void done(int r) override;

protected:
    ScoresDialog(const char* name, const QString& caption, QWidget* parent);

    // A drop-down list of names or keys for the dialog's filters.
    QComboBox* NewChoice(const char* name);
    // "Close", the default button.
    QPushButton* NewCloseButton();

private:
    void Unload();
    bool loaded_ = false;
};
