#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The player-name box: takes a new player's name, or a player's new name. OK stores it in the
// player slots (and lets the player's score file follow a rename); a name that is empty or
// already listed is refused and the box stays open.
class dlGInput : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxNameLength = 25;

    explicit dlGInput(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // The name the box was opened with; empty when it adds a player.
    QString OldName() const { return oldName_; }

    // Sets the prompt and the name (all of it selected) and opens the box modally over its
    // parent. It does not wait: finished() tells when it closes.
    void ShowInputDlg(const QString& prompt, const QString& text);

    void OKButton_Click();

private:
    bool Store(const QString& name);
    QString oldName_;
};
