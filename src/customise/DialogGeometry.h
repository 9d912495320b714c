#pragma once

#include "Twips.h"

#include <QList>
#include <QRect>
#include <utility>

class QPushButton;
class QString;
class QWidget;

// The customisation dialogs are laid out in twips.
namespace DialogGeometry {

using ::kTwips;
using ::Twips;

// A fixed dialog border: no resizing, no minimise or maximise button; texts in 8.25 points.
void MakeFixed(QWidget* dialog, int widthTwips, int heightTwips);

// The places are chosen for texts of 8.25 points drawn at 96 dots an inch. Where the screen
// draws them larger (a font DPI of its own), everything placed by hand grows with the texts, as
// a dialog unit does, so that the dialog keeps its look; it never shrinks. Call it once every
// control is placed, before anything that fits a control to its text.
void FitToFont(QWidget* dialog);

// A dialog whose pages are laid out grows to what its layout needs, never shrinks, and never
// beyond the room its screen has (DialogParts::ScreenRoom).
void FitToLayout(QWidget* dialog);

// Widens each control to the width it wishes (never narrowing it), and the laid-out dialog with
// them, as far as the dialog stays within its screen: what the screen has no room for is taken
// from the controls' widening, each in proportion to it, and their entries scroll across.
void WidenWithinScreen(QWidget* dialog, const QList<std::pair<QWidget*, int>>& wishes);

// A push button with its name; only the one made the default answers Enter.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect at,
                    bool isDefault = false);

} // namespace DialogGeometry
