#pragma once

#include <QObject>

class QAbstractScrollArea;

// At a scale of the screen that is not whole (a font DPI of 120 makes 1.25), the bottom or
// right frame line of a list, tree or text box that falls in the second half of a device pixel
// is not drawn, and the last row looks cut off. Watched once for the whole program, every such
// view is made a pixel or two shorter or narrower, wherever a layout or its dialog puts it, so
// that its frame is drawn whole.
class WholeFrames : public QObject {
public:
    // Watches every framed view of the program from now on; more calls do nothing more.
    static void Install();
    // The view made as much smaller as it must be to draw its whole frame where it stands now.
    static void Fit(QAbstractScrollArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
