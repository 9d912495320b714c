#pragma once

#include <QPixmap>
#include <QWidget>

// One card on the board: its value, its own copy of its place, its back and its face. It shows
// the back while face down and the face while face up (inverted while selected). The engine
// holds the truth; the board keeps this control in step with what the engine reports.
class TvxCard : public QWidget {
    Q_OBJECT
public:
    // 1065 x 1440 twips.
    static constexpr int Width = 71;
    static constexpr int Height = 96;

    explicit TvxCard(QWidget* parent = nullptr);

    void SetValue(int mSuit, int mNum, int mSuitPile);
    // Stores the place; the picture does not change, so nothing is redrawn.
    void SetLoc(int Cell, int Pile, int Pos);
    // An empty picture keeps the one there is.
    void DeckPic(const QPixmap& mPic);
    void MainPic(const QPixmap& mPic);
    void Refreshcard();

    // -1 true, 0 false; a change redraws.
    int Selected() const { return selected_; }
    void SetSelected(int NewValue);
    // 0 face up, 1 face down; a change redraws.
    int FaceMode() const { return faceMode_; }
    void SetFaceMode(int NewValue);

    int Cell() const { return cell_; }
    int Pile() const { return pile_; }
    int Pos() const { return pos_; }
    int Num() const { return num_; }
    int Suit() const { return suit_; }
    int Suitpile() const { return suitpile_; }
    // 1 for suits 0 and 2, else 2.
    int Color() const { return suit_ == 0 || suit_ == 2 ? 1 : 2; }

    // The picture the control shows now, and how often it was redrawn (for tests).
    const QPixmap& Shown() const { return shown_; }
    int Redraws() const { return redraws_; }

signals:
    // A second press within the double-click interval; MouseDown comes for it first.
    void DblClick();
    // x and y: twips inside the control.
    void MouseDown(float x, float y);
    void MouseMove(float x, float y);
    void MouseUp(float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    qint16 suit_ = 0, num_ = 0, suitpile_ = 0;
    qint16 selected_ = 0;
    int faceMode_ = 1;
    qint16 cell_ = 0, pile_ = 0, pos_ = 0;
    QPixmap back_, face_, shown_;
    int redraws_ = 0;
};
