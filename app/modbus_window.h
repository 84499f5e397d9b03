// The window "Commande externe (Modbus TCP)": the address and port to listen on, the link's
// state, and the button that starts and stops it.
#pragma once

#include <QDialog>
#include <QString>

class ExternalControl;

// The register map in words, one line a table, as this window and the shortcuts window show it.
QString registerMapText();

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TFmodbus : public QDialog {
    Q_OBJECT
public:
    TFmodbus(ExternalControl &control, QWidget *mainWindow);

    // Starts the link on the address and port given, or stops it; a failure to listen is told in
    // the error box and changes nothing.
    void bdemarrerClick();

    QLineEdit *eadresse = nullptr;
    QSpinBox *eport = nullptr;
    QLabel *etat = nullptr;
    QLabel *carte = nullptr;
    QPushButton *bdemarrer = nullptr;
    QPushButton *bfermer = nullptr;

private:
    void showState();

    ExternalControl &m_control;
};
