#pragma once

#include <QPixmap>
#include <QWidget>

// An empty place of the board: a tableau pile, a foundation, a reserve cell, the waste or the
// stock, marked by its picture. Only the stock's click is used.
class TvxEmpty : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 71;
    static constexpr int Height = 96;

    explicit TvxEmpty(QWidget* parent = nullptr);

    // An empty picture keeps the one there is.
    void Pic(const QPixmap& mPic);
    int Mode() const { return mode_; }
    void SetMode(int NewValue);
    void Refreshcard();

    const QPixmap& Shown() const { return picture_; }
    int Redraws() const { return redraws_; }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int mode_ = 0;
    QPixmap picture_;
    int redraws_ = 0;
    bool pressed_ = false;
};
