// The about page: its picture, the speed track bar that sets the mock-up's motion interval,
// and the settings file read at start and written at close.
#include "app/tform1.h"

#include "app/settings.h"
#include "mockup/sprite.h"
#include "mockup/tfmaquette.h"
#include "widgets/message_box.h"
#include "widgets/picture.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QSlider>
#include <QTimer>

void TForm1::restoreSpeed()
{
    const SpeedReading reading = readSpeedFile(speedFileName);
    m_speedFileSeen = reading.seen;
    if (reading.position)
        tb1->setValue(*reading.position);
    else if (!reading.error.isEmpty())
        MessageBox::error(reading.error);
}

void TForm1::tb1Change()
{
    // Run while the thumb moves, before the track bar takes the new value: the slider position
    // is already the new one. The pupil's choice is the pupil's own speed again.
    m_speedMoved = true;
    m_ownSpeed.reset();
    fmaquette->setMotionInterval(motionInterval(tb1->sliderPosition()));
}

void TForm1::TabSheet1Show()
{
    const Sprite &vehicle = fmaquette->incomingVehicle();
    Image5->setImage(vehicle.image(), vehicle.sharpImage());
}

bool TForm1::FormClose()
{
    if (!cb1->isChecked())
        return true;
    // An exercise's speed is only lent: the pupil's own is the one kept.
    const SpeedSave save =
        saveSpeedAtClose(speedFileName, m_ownSpeed.value_or(tb1->value()), m_speedMoved, m_speedFileSeen);
    switch (save.outcome) {
    case SpeedSave::Outcome::Written:
    case SpeedSave::Outcome::KeptOthers: return true;
    case SpeedSave::Outcome::LeftAlone: MessageBox::information(save.message); return true;
    case SpeedSave::Outcome::Failed: MessageBox::error(save.message); return false;
    }
    return false;
}

void TForm1::useExerciseSpeed(int position)
{
    if (!m_ownSpeed)
        m_ownSpeed = tb1->value();
    tb1->setValue(position);
    fmaquette->setMotionInterval(motionInterval(tb1->value()));
}

void TForm1::closeEvent(QCloseEvent *event)
{
    event->setAccepted(FormClose());
}
