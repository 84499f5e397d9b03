// The "Pannes" and "Diagnostic" windows: faults switched on and off at once in self-study, an
// exercise's notice in their place, and the check of the pupil's diagnosis.
#include "app/fault_windows.h"

#include "widgets/message_box.h"
#include "widgets/names.h"
#include "widgets/tool_window.h"
#include "widgets/window_actions.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

// Ties check boxes and radio buttons to one shared Faults model. A box's toggle goes straight to
// setActive, and the model's changed signal comes back through faultChanged, which moves the boxes
// without starting a second round. The diagnosis window reads its chosen buttons, passes them to
// the model's diagnose and shows the answer in a message box. Order matters when the pair is
// built: the check boxes or the notice first, then the diagnosis window, then the actions, which
// are added to both windows. Once the faults are hidden, the notice stands and the entries of
// panne are null.
TFpannes *Fpannes = nullptr;

namespace {
constexpr std::string_view hiddenNotice = "Exercice de diagnostic : les pannes sont cachées";
constexpr std::string_view rightAnswer = "Bonne réponse";
constexpr std::string_view wrongAnswer = "Mauvaise réponse";
constexpr std::string_view triesText = "Nombre d'essais : %1";
constexpr std::string_view foundText = "Panne trouvée : %1";
constexpr std::string_view allFoundText = "Toutes les pannes sont trouvées";

// The text must not be empty, since its first character is overwritten in place.
QString capitalised(std::string_view text)
{
    QString shown = toQString(text);
    shown[0] = shown[0].toUpper();
    return shown;
}

// Ordinary windows, not dialogs: a dialog would be kept above the window it belongs to, over the
// gate and the loop the pupil watches. The helping windows' rule places them.
constexpr Qt::WindowFlags dialogFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
} // namespace

TFdiagnostic::TFdiagnostic(Faults &faults, QWidget *parent) : QDialog(parent, dialogFlags), m_faults(faults)
{
    setObjectName(QStringLiteral("Fdiagnostic"));
    new ToolPlacer(this);
    setWindowTitle(QStringLiteral("Diagnostic"));
}

void TFdiagnostic::setVisible(bool visible)
{
    // Made before the first show, so that the window is placed at its own size.
    if (visible)
        makeControls();
    QDialog::setVisible(visible);
}

// Does its work once: gbelement doubles as the mark that the controls exist, so later shows return
// at once and keep the choices already checked.
void TFdiagnostic::makeControls()
{
    if (gbelement)
        return;
    gbelement = named(new QGroupBox(QStringLiteral("Élément en panne"), this), "gbelement");
    gbelement->setAccessibleName(gbelement->title());
    m_elements = new QButtonGroup(this);
    auto *elementLayout = new QVBoxLayout(gbelement);
    for (const DeviceInfo &info : devices) {
        auto *button = new QRadioButton(toQString(info.name), gbelement);
        button->setObjectName(QStringLiteral("device%1").arg(int(info.device)));
        button->setAccessibleName(button->text());
        // The id is the device's own number, which chosenElement casts back. Without an explicit
        // id the group would hand out negative ones, and those would read as "nothing chosen".
        m_elements->addButton(button, int(info.device));
        elementLayout->addWidget(button);
        device[std::size_t(info.device)] = button;
    }

    gbetat = named(new QGroupBox(QStringLiteral("État du capteur"), this), "gbetat");
    gbetat->setAccessibleName(gbetat->title());
    m_states = new QButtonGroup(this);
    bloque0 = named(new QRadioButton(QStringLiteral("bloqué à 0"), gbetat), "bloque0");
    bloque1 = named(new QRadioButton(QStringLiteral("bloqué à 1"), gbetat), "bloque1");
    auto *stateLayout = new QVBoxLayout(gbetat);
    for (QRadioButton *button : {bloque0, bloque1}) {
        button->setAccessibleName(button->text());
        // The ids are the stuck values themselves, so checkedId gives 0 or 1, and -1 while neither
        // button is checked.
        m_states->addButton(button, button == bloque1 ? 1 : 0);
        stateLayout->addWidget(button);
    }
    stateLayout->addStretch(1);

    bverifier = named(new QPushButton(QStringLiteral("Vérifier"), this), "bverifier");
    bfermer = named(new QPushButton(QStringLiteral("Fermer"), this), "bfermer");
    bverifier->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bverifier);
    buttons->addWidget(bfermer);

    auto *choices = new QHBoxLayout;
    choices->addWidget(gbelement);
    choices->addWidget(gbetat);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(buttons);

    connect(m_elements, &QButtonGroup::idToggled, this, [this] { choiceChanged(); });
    connect(m_states, &QButtonGroup::idToggled, this, [this] { choiceChanged(); });
    connect(bverifier, &QPushButton::clicked, this, &TFdiagnostic::bverifierClick);
    connect(bfermer, &QPushButton::clicked, this, &QDialog::hide);
    // Sets the starting state: with nothing chosen yet, both the sensor's state box and the check
    // button are disabled.
    choiceChanged();
}

// The group reports -1 when no button is checked, which becomes an empty optional here. Needs the
// groups made by makeControls.
std::optional<Device> TFdiagnostic::chosenElement() const
{
    const int id = m_elements->checkedId();
    if (id < 0)
        return std::nullopt;
    return Device(id);
}

void TFdiagnostic::choiceChanged()
{
    // Only a sensor is stuck at a value; an actuator is just out of order.
    const std::optional<Device> chosen = chosenElement();
    const bool sensor = chosen && infoOf(*chosen).input().has_value();
    gbetat->setEnabled(sensor);
    // An actuator can be checked as soon as it is chosen, while a sensor also needs a state.
    // Example: a sensor with neither state checked gives checkedId -1, so the button stays
    // disabled until 0 or 1 is picked.
    bverifier->setEnabled(chosen && (!sensor || m_states->checkedId() >= 0));
}

void TFdiagnostic::bverifierClick()
{
    const std::optional<Device> chosen = chosenElement();
    if (!chosen)
        return;
    // For an actuator the second argument is whatever the disabled state box still holds: -1, or
    // the 0 or 1 picked earlier for a sensor.
    const Faults::Answer answer = m_faults.diagnose(*chosen, m_states->checkedId());
    QStringList lines{toQString(answer.right ? rightAnswer : wrongAnswer),
                      toQString(triesText).arg(answer.tries)};
    // The fault is named only for a right answer in an exercise, and answer.fault is read only
    // under that condition. In self-study the pupil sees just the verdict and the number of tries.
    if (answer.right && m_faults.hidden()) {
        lines << toQString(foundText).arg(toQString(infoOf(*answer.fault).label));
        if (answer.allFound)
            lines << toQString(allFoundText);
    }
    MessageBox::information(lines.join(QLatin1Char('\n')));
}

TFpannes::TFpannes(Faults &faults, QWidget *mainWindow, std::initializer_list<QWidget *> windows)
    : QDialog(mainWindow, dialogFlags), m_faults(faults)
{
    Fpannes = this;
    setObjectName(QStringLiteral("Fpannes"));
    new ToolPlacer(this);
    setWindowTitle(QStringLiteral("Pannes"));
    createControls();
    // Belongs to the main window, as this one does, and not to this dialog. It has to exist before
    // createActions, which adds the actions to it.
    diagnostic = new TFdiagnostic(faults, mainWindow);
    createActions(windows);
    connect(&m_faults, &Faults::changed, this, &TFpannes::faultChanged);
}

void TFpannes::createControls()
{
    auto *layout = new QVBoxLayout(this);
    if (m_faults.hidden()) {
        cachees = named(new QLabel(toQString(hiddenNotice), this), "cachees");
        layout->addWidget(cachees);
    } else {
        for (const FaultInfo &info : faultTable) {
            auto *box = new QCheckBox(capitalised(info.label), this);
            box->setObjectName(toQString(info.name));
            box->setAccessibleName(box->text());
            // The state is set before the signal is connected, so filling the window from the
            // model does not write the same values back to it.
            box->setChecked(m_faults.isActive(info.fault));
            connect(box, &QCheckBox::toggled, this,
                    [this, fault = info.fault](bool on) { m_faults.setActive(fault, on); });
            layout->addWidget(box);
            panne[std::size_t(info.fault)] = box;
        }
    }
    bfermer = named(new QPushButton(QStringLiteral("Fermer"), this), "bfermer");
    connect(bfermer, &QPushButton::clicked, this, &QDialog::hide);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bfermer);
    layout->addLayout(buttons);
}

// Calling it again does nothing, nor does calling it on a window built with the faults already
// hidden: the notice shows that the change was made.
void TFpannes::hideFaults()
{
    if (cachees)
        return;
    // The reference lets the loop null the array's own entries. faultChanged tests them, so a
    // change in the model after this point finds no box instead of a deleted one.
    for (QCheckBox *&box : panne) {
        delete box;
        box = nullptr;
    }
    cachees = named(new QLabel(toQString(hiddenNotice), this), "cachees");
    // The cast relies on createControls having installed a vertical layout. Index 0 puts the
    // notice above the row of the close button, where the boxes were.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, cachees);
    adjustSize();
}

void TFpannes::createActions(std::initializer_list<QWidget *> windows)
{
    aPannes = windowAction(this, "aPannes", QStringLiteral("Pannes…"),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    aDiagnostic = windowAction(this, "aDiagnostic", QStringLiteral("Diagnostic…"),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    // Each of the two windows opens the other.
    for (QAction *action : {aPannes, aDiagnostic})
        for (QWidget *window : windows)
            window->addAction(action);
    // The type is spelled out because the two pointers have different types, from which a bare
    // braced list could not deduce one.
    for (QWidget *window : std::initializer_list<QWidget *>{this, diagnostic})
        for (QAction *action : {aPannes, aDiagnostic})
            window->addAction(action);
    connect(aPannes, &QAction::triggered, this, &TFpannes::aPannesTrigger);
    connect(aDiagnostic, &QAction::triggered, this, &TFpannes::aDiagnosticTrigger);
}

void TFpannes::aPannesTrigger()
{
    bringForward(this);
}

void TFpannes::aDiagnosticTrigger()
{
    bringForward(diagnostic);
}

void TFpannes::faultChanged(Fault fault, bool on)
{
    // The exclusive partner of a sensor's fault goes off in the model; its box follows.
    if (QCheckBox *box = panne[std::size_t(fault)]) {
        // Without the blocker, setChecked would emit toggled and call setActive again from inside
        // the model's own notification.
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
}
