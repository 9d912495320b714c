#pragma once

#include "mCustomize.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QPushButton;
class QSlider;

// "Animation": the four animation speeds. A speed is stored as animation steps (more steps,
// slower moves); the sliders show 50 minus the steps, so further right is faster. Nothing is
// stored until OK.
class frmAnimation : public QDialog {
    Q_OBJECT
public:
    static constexpr int SliderMax = mCustomize::MaxSpeedSteps;

    explicit frmAnimation(QWidget* parent = nullptr);

    // Frame(1)..Frame(4) and Slider(1)..Slider(4); element 0 is unused, as in the names.
    std::array<QGroupBox*, 5> Frame{};
    std::array<QSlider*, 5> Slider{};
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void SetCaptions();
    void cmdOK_Click();
    void cmdCancel_Click();
};
