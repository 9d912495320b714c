#include "DialogGeometry.h"

#include "DialogParts.h"

#include <QPushButton>
#include <QWidget>

namespace DialogGeometry {

void MakeFixed(QWidget* dialog, int widthTwips, int heightTwips) {
    dialog->setFixedSize(widthTwips / kTwips, heightTwips / kTwips);
    DialogParts::FixBorder(dialog);
    QFont f = dialog->font();
    f.setPointSizeF(8.25);
    dialog->setFont(f);
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect at,
                    bool isDefault) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(at);
    if (at.isValid()) DialogParts::FitCaption(b);
    b->setAutoDefault(false);
    b->setDefault(isDefault);
    return b;
}

} // namespace DialogGeometry
