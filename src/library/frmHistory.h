#pragma once

#include <QByteArray>
#include <QDialog>

class QPushButton;
class QTreeWidget;
class cEngine;

// "Game History": every move of the move log, the undone ones too, with the current position
// marked; exports the list with the game's particulars as a text file.
class frmHistory : public QDialog {
    Q_OBJECT
public:
    explicit frmHistory(QWidget* parent = nullptr);

    QTreeWidget* lvHistory;
    QPushButton* cmdExport;
    QPushButton* cmdClose;

    // The export as it is written: eight lines of particulars, then one line per recorded
    // move; `date` is the text of the "Date :" line.
    static QByteArray HistoryText(const cEngine& e, const QString& date);
    // Writes the export to `path` whole; false when it could not be written.
    static bool ExportHistory(const QString& path, QString* why = nullptr);

    void cmdExport_Click();

private:
    void FillHistory();
};
