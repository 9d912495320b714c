#pragma once

#include <QString>
#include <QVector>

// What the program knows about itself: product name and version, the game catalogue, the
// help file, the game-file extensions and the session start. Every data folder and file path
// is worked out afresh at each request, and each missing folder level is created then, so a
// folder removed while the program runs is simply made again.
class cData {
public:
    // Sets the product name ("Orvane" + " " + "5.0"), the version, the catalogue size, the help
    // file and the extension base, sets the application title of message boxes, and empties
    // the catalogue.
    void InitCD(const QString& cProdName, const QString& cVersion, int cTotalGames,
                const QString& cHelpFile, const QString& cExt);

    QString ProdName() const { return prodName_; }
    QString Version() const { return version_; }
    int TotalGames() const { return totalGames_; }
    QString Ext() const { return ext_; }
    QString IncExt() const; // ".vq0": incomplete, pending and unfinished games
    QString FinExt() const; // ".vq1": finished games

    // Application data / "Tarvex Technologies" / product name.
    QString AppDir();
    QString FavFolder();
    QString SchemeFolder();
    // The default colour-scheme file's path; only its folder is created.
    QString DefaultSchemeFile();
    // Writes the default scheme (green at the top, dark red at the bottom) unless the file
    // already exists.
    void CreateDefaultSchemeFile();
    // The default custom background picture; written from the picture provider's default
    // picture whenever it is missing.
    QString DefaultCustImageFile();
    QString PendingFolder();
    QString AutoSaveFolder();
    QString SavedFolder();
    QString ProgramFolder() const;
    // "Unfin.vq0" in AppDir; the file itself is not created.
    QString UnFinFile();

    // Entry gid 1..TotalGames(); deck code 0, 1 or 2 (any other leaves the deck text as it was).
    void SetGame(int Gid, const QString& gName, bool IsOriginal, int cDeck);
    // "" outside 1..TotalGames().
    QString GetGName(int Gid) const;
    // Names compare exactly, letter case and blanks included; an unknown name gives
    // 0, false and "".
    int GetGameID(const QString& gName) const;
    bool IsOriginal(const QString& mGName) const;
    QString GetDeck(const QString& mGName) const;

    QString HelpFile() const { return helpFile_; }
    QString SesStartTime() const { return sesStartTime_; }
    void SetSesStartTime(const QString& vNewValue) { sesStartTime_ = vNewValue; }

    // The rules topic of a game (its catalogue number) in the help window "popup".
    void ShowRules(const QString& gName);
    void ShowContents();

    // The bytes of a colour-scheme file holding these six values (top red, green, blue,
    // bottom red, green, blue).
    static QByteArray SchemeFileBytes(int topR, int topG, int topB, int botR, int botG, int botB);

private:
    QString GamesFolder();
    // parent / name, created when missing.
    static QString Level(const QString& parent, const QString& name);

    QString prodName_;
    QString version_;
    int totalGames_ = 0;
    QString helpFile_;
    QString ext_;
    QString sesStartTime_;
    QVector<QString> names_;
    QVector<bool> original_;
    QVector<QString> decks_;
};

// The application data of the program; created at start-up.
extern cData* gData;
