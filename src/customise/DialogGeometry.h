#pragma once

#include <QRect>

class QPushButton;
class QString;
class QWidget;

// The customisation dialogs are laid out in twips, 15 to one logical pixel.
namespace DialogGeometry {

inline constexpr int kTwips = 15;

constexpr QRect Twips(int x, int y, int w, int h) {
    return QRect(x / kTwips, y / kTwips, w / kTwips, h / kTwips);
}

// A fixed dialog border: no resizing, no minimise or maximise button; texts in 8.25 points.
void MakeFixed(QWidget* dialog, int widthTwips, int heightTwips);

// A push button with its name; only the one made the default answers Enter.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect at,
                    bool isDefault = false);

} // namespace DialogGeometry
