#include "DialogGeometry.h"

#include <QWidget>

namespace DialogGeometry {

void MakeFixed(QWidget* dialog, int widthTwips, int heightTwips) {
    dialog->setFixedSize(widthTwips / kTwips, heightTwips / kTwips);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

} // namespace DialogGeometry
