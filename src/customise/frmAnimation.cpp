/*
 * Lets the player set four animation speeds, each in a group box holding a slider, laid out two by
 * two; a table pairs each box's caption with that speed's getter and setter in mCustomize. The
 * sliders open at SliderMax minus the stored steps, the captions follow every move, and OK writes
 * all four speeds back in one registry batch, closing only when the batch was stored. When a sound
 * object exists its Animation call is made as the dialog is built.
 */
#include "frmAnimation.h"

#include "DialogGeometry.h"
#include "cSound.h"
#include "mCustomize.h"
#include "mRegistry.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSlider>

using DialogGeometry::Twips;

namespace {

// One row of the table: the caption and the mCustomize getter and setter for one speed, at
// position 0 to 3 for Frame(1) to Frame(4).
struct SpeedRow {
    const char* caption;
    qint16 (*get)();
    bool (*set)(qint16);
};

constexpr std::array<SpeedRow, 4> kSpeeds{{
    {"Card Moving Speed : ", mCustomize::GetCardSpeed, mCustomize::SetCardSpeed},
    {"Undo/Redo Speed : ", mCustomize::GetUndoSpeed, mCustomize::SetUndoSpeed},
    {"Undoall/Redoall Speed : ", mCustomize::GetUndoallSpeed, mCustomize::SetUndoallSpeed},
    {"Replay Speed : ", mCustomize::GetReplaySpeed, mCustomize::SetReplaySpeed},
}};

} // namespace

frmAnimation::frmAnimation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAnimation"));
    setWindowTitle(QStringLiteral("Animation"));
    DialogGeometry::MakeFixed(this, 5505, 3240);

    for (int i = 1; i <= 4; ++i) {
        auto* frame = new QGroupBox(this);
        frame->setObjectName(QStringLiteral("Frame%1").arg(i));
        // Two columns, two rows: i = 3 gives col 0 and row 1, so Frame3 sits at 120, 1320 twips,
        // under Frame1.
        const int col = (i - 1) % 2, row = (i - 1) / 2;
        frame->setGeometry(Twips(120 + col * 2670, 120 + row * 1200, 2595, 1095));
        auto* slider = new QSlider(Qt::Horizontal, frame);
        slider->setObjectName(QStringLiteral("Slider(%1)").arg(i));
        slider->setRange(0, SliderMax);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(5);
        slider->setPageStep(5);
        slider->setGeometry(Twips(120, 420, 2355, 495));
        // The stored steps may lie outside the slider's range; the slider shows the nearest end.
        slider->setValue(SliderMax - kSpeeds[std::size_t(i - 1)].get());
        connect(slider, &QSlider::valueChanged, this, &frmAnimation::SetCaptions);
        Frame[std::size_t(i)] = frame;
        Slider[std::size_t(i)] = slider;
    }

    cmdOK = DialogGeometry::Button(this, "cmdOK", QStringLiteral("OK"),
                                   Twips(3000, 2640, 1095, 375), true);
    cmdCancel = DialogGeometry::Button(this, "cmdCancel", QStringLiteral("Cancel"),
                                       Twips(4230, 2640, 1095, 375));
    connect(cmdOK, &QPushButton::clicked, this, &frmAnimation::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAnimation::cmdCancel_Click);

    SetCaptions();
    DialogGeometry::FitToFont(this);
    if (gSound) gSound->Animation();
}

void frmAnimation::SetCaptions() {
    // The caption shows the slider's position, not the stored steps.
    for (std::size_t i = 1; i <= 4; ++i)
        Frame[i]->setTitle(QLatin1String(kSpeeds[i - 1].caption) +
                           QString::number(Slider[i]->value()));
}

void frmAnimation::cmdOK_Click() {
    // The four speeds are kept together or not at all; what the store refused (the player is
    // told) stays in the dialog, to be tried again or cancelled.
    const bool stored = mRegistry::Batch([this] {
        for (std::size_t i = 1; i <= 4; ++i)
            if (!kSpeeds[i - 1].set(qint16(SliderMax - Slider[i]->value()))) return false;
        return true;
    });
    if (stored) accept();
}

void frmAnimation::cmdCancel_Click() {
    reject();
}
