// The external control's window: where to listen, the state of the link, and the register map
// a controller's program needs.
#include "app/modbus_window.h"

#include "app/external_control.h"
#include "link/register_map.h"
#include "widgets/message_box.h"
#include "widgets/names.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Builds the dialog that starts and stops the Modbus TCP link, and the register map text it
// displays. The dialog keeps no running flag of its own: a click asks the control whether it is
// running, then stops it or starts it with the address and port typed. The status text, the
// button's caption and the locking of the fields are set in showState, run once by the constructor
// and then at each hintChanged signal.
QString registerMapText()
{
    QStringList lines;
    for (const RegisterMap::TableInfo &table : RegisterMap::tables) {
        QStringList names;
        switch (table.table) {
        case RegisterMap::Table::DiscreteInputs:
            for (VariableName input : RegisterMap::discreteInputs)
                names << toQString(input.name());
            break;
        case RegisterMap::Table::Coils:
            for (VariableName coil : RegisterMap::coils)
                names << toQString(coil.name());
            break;
        case RegisterMap::Table::InputRegisters:
            names << QStringLiteral("ouverture du portail en millièmes");
            break;
        }
        // Addresses count from 0, so the last one is size - 1: a table of 8 reads "adresses 0 à
        // 7", a table of 1 "adresse 0".
        const QString addresses = table.size == 1 ? QStringLiteral("adresse 0")
                                                  : QStringLiteral("adresses 0 à %1").arg(table.size - 1);
        // The plural "s" depends on the length of the functions text: a single character gives
        // "fonction", anything longer "fonctions".
        lines << QStringLiteral("%1 (fonction%2 %3), %4 : %5")
                     .arg(toQString(table.name), table.functions.size() > 1 ? QStringLiteral("s") : QString(),
                          toQString(table.functions), addresses, names.join(QStringLiteral(", ")));
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {

// The program's other windows stay on top too; without that hint this one could open beneath them.
constexpr Qt::WindowFlags dialogFlags = Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint;
} // namespace

// The control is held by reference and must outlive the dialog.
TFmodbus::TFmodbus(ExternalControl &control, QWidget *mainWindow)
    : QDialog(mainWindow, dialogFlags), m_control(control)
{
    named(this, "Fmodbus");
    setWindowTitle(QStringLiteral("Commande externe (Modbus TCP)"));

    eadresse = named(new QLineEdit(toQString(ExternalControl::defaultAddress), this), "eadresse");
    eadresse->setAccessibleName(QStringLiteral("Adresse"));
    eport = named(new QSpinBox(this), "eport");
    // This range lets bdemarrerClick narrow the value to quint16 without loss, and keeps port 0
    // out.
    eport->setRange(1, 65535);
    eport->setValue(ExternalControl::defaultPort);
    eport->setAccessibleName(QStringLiteral("Port"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Adresse :"), eadresse);
    form->addRow(QStringLiteral("&Port :"), eport);

    etat = named(new QLabel(this), "etat");
    carte = named(new QLabel(registerMapText(), this), "carte");
    carte->setAccessibleName(QStringLiteral("Table des adresses"));
    carte->setTextInteractionFlags(Qt::TextSelectableByMouse);

    bdemarrer = named(new QPushButton(this), "bdemarrer");
    bdemarrer->setDefault(true);
    bfermer = named(new QPushButton(QStringLiteral("Fermer"), this), "bfermer");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bdemarrer);
    buttons->addWidget(bfermer);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(etat);
    layout->addWidget(carte);
    layout->addLayout(buttons);

    connect(bdemarrer, &QPushButton::clicked, this, &TFmodbus::bdemarrerClick);
    // Hiding leaves the link as it is and keeps the typed values for the next showing.
    connect(bfermer, &QPushButton::clicked, this, &QDialog::hide);
    connect(&m_control, &ExternalControl::hintChanged, this, &TFmodbus::showState);
    // The button has no caption until this first call.
    showState();
}

void TFmodbus::bdemarrerClick()
{
    if (m_control.running()) {
        m_control.stop();
        return;
    }
    // An empty string means the link started; the display then waits for hintChanged, as nothing
    // is refreshed here.
    const QString error = m_control.start(eadresse->text().trimmed(), quint16(eport->value()));
    if (!error.isEmpty())
        MessageBox::error(error);
}

void TFmodbus::showState()
{
    const bool running = m_control.running();
    etat->setText(running ? m_control.hint()
                          : QStringLiteral("Commande externe arrêtée : le GRAFCET commande l'installation."));
    etat->setAccessibleName(etat->text());
    bdemarrer->setText(running ? QStringLiteral("Arrêter") : QStringLiteral("Démarrer"));
    // Address and port are read only at the start, so they stay locked while the link runs.
    eadresse->setEnabled(!running);
    eport->setEnabled(!running);
}
