#pragma once

#include "ScoresDialog.h"

class QComboBox;
class QPushButton;
class QTabWidget;
class QTreeWidget;

// "High Score": the best 20 results of every listed player, over all games, for one game, for
// one player, and of won games by score, moves or time. The results are loaded while it is
// open.
class frmHighScore : public ScoresDialog {
    Q_OBJECT
public:
    explicit frmHighScore(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTreeWidget* lvTop;
    QComboBox* imcGames;
    QTreeWidget* lvGames;
    QComboBox* imcPlayer;
    QTreeWidget* lvPlayer;
    QComboBox* imcFin;
    QTreeWidget* lvFin;
    QPushButton* cmdClose;

    void FillTop();
    void FillGames();
    void FillPlayers();
    void FillFin();
    void ShowGame(const QString& gameName);
    void ShowPlayer(const QString& playerName);
    void ShowFin(const QString& key);
};
