#pragma once

#include <QRect>

class QWidget;

// The customisation dialogs are laid out in twips, 15 to one logical pixel.
namespace DialogGeometry {

inline constexpr int kTwips = 15;

constexpr QRect Twips(int x, int y, int w, int h) {
    return QRect(x / kTwips, y / kTwips, w / kTwips, h / kTwips);
}

// A fixed dialog border: no resizing, no minimise or maximise button.
void MakeFixed(QWidget* dialog, int widthTwips, int heightTwips);

} // namespace DialogGeometry
