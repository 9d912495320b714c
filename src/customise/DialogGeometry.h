#pragma once

#include "Twips.h"

#include <QRect>

class QPushButton;
class QString;
class QWidget;

// The customisation dialogs are laid out in twips.
namespace DialogGeometry {

using ::kTwips;
using ::Twips;

// A fixed dialog border: no resizing, no minimise or maximise button; texts in 8.25 points.
void MakeFixed(QWidget* dialog, int widthTwips, int heightTwips);

// A push button with its name; only the one made the default answers Enter.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect at,
                    bool isDefault = false);

} // namespace DialogGeometry
