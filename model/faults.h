// Simulated faults of the installation: which are active, what a faulty sensor reads, whether
// the motor and the warning light still work, the pupil's diagnosis and its tries. They stand
// between what the installation senses and the inputs, and between the commands and the
// actuators.
#pragma once

#include "model/elements.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <string_view>

// The pieces a pupil can name in a diagnosis (the first seven devices of the element table):
// five sensors, then the two actuators.
struct DeviceInfo {
    Device device;
    std::string_view name; // as the pupil reads it in the diagnosis
    // The input a sensor gives, from the element table; none for an actuator.
    constexpr std::optional<VariableName> input() const
    {
        const ElementInfo *element = inputOf(device);
        if (!element)
            return std::nullopt;
        return VariableName::at(std::size_t(element - elementTable.data()));
    }
};

inline constexpr std::array<DeviceInfo, 7> devices = {{
    {Device::Optical, "Capteur optique (copt)"},
    {Device::Loop, "Boucle de détection au sol (boucle)"},
    {Device::OpenEnd, "Fin de course portail ouvert (cpo)"},
    {Device::ClosedEnd, "Fin de course portail fermé (cpf)"},
    {Device::PushButton, "Bouton poussoir (bp)"},
    {Device::Motor, "Moteur du portail"},
    {Device::WarningLight, "Feu avertisseur"},
}};

enum class Fault { Copt0, Copt1, Boucle0, Cpo0, Cpo1, Cpf0, Cpf1, Moteur, Avertisseur, Bp };

struct FaultInfo {
    Fault fault;
    std::string_view name;  // on the command line
    std::string_view label; // in the self-study dialog and in "Panne trouvée : …"
    Device device;
    int stuckAt; // 0 or 1 for a sensor, -1 for an actuator
};

inline constexpr std::array<FaultInfo, 10> faultTable = {{
    {Fault::Copt0, "copt0", "capteur optique, bloqué à 0", Device::Optical, 0},
    {Fault::Copt1, "copt1", "capteur optique, bloqué à 1", Device::Optical, 1},
    {Fault::Boucle0, "boucle0", "boucle de détection au sol, bloquée à 0", Device::Loop, 0},
    {Fault::Cpo0, "cpo0", "fin de course portail ouvert, bloqué à 0", Device::OpenEnd, 0},
    {Fault::Cpo1, "cpo1", "fin de course portail ouvert, bloqué à 1", Device::OpenEnd, 1},
    {Fault::Cpf0, "cpf0", "fin de course portail fermé, bloqué à 0", Device::ClosedEnd, 0},
    {Fault::Cpf1, "cpf1", "fin de course portail fermé, bloqué à 1", Device::ClosedEnd, 1},
    {Fault::Moteur, "moteur", "moteur du portail en panne", Device::Motor, -1},
    {Fault::Avertisseur, "avertisseur", "feu avertisseur grillé", Device::WarningLight, -1},
    {Fault::Bp, "bp", "bouton poussoir hors service", Device::PushButton, 0},
}};

constexpr const FaultInfo &infoOf(Fault fault)
{
    return faultTable[std::size_t(fault)];
}

// The other stuck-at fault of the same sensor (copt0 and copt1), which cannot be active with it.
std::optional<Fault> partnerOf(Fault fault);

constexpr const DeviceInfo &infoOf(Device device)
{
    return devices[std::size_t(device)];
}

class Faults : public QObject {
    Q_OBJECT
public:
    explicit Faults(QObject *parent = nullptr);

    bool isActive(Fault fault) const { return m_active[std::size_t(fault)]; }
    bool anyActive() const;
    // Switching a sensor's stuck-at-0 on switches its stuck-at-1 off, and the other way round.
    void setActive(Fault fault, bool on);

    // Hidden faults are an exercise: the windows name none of them.
    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }

    // What a sensor gives for what it senses, and the physical value kept as the truth.
    bool sensed(VariableName input, bool on);
    // The last value the sensor physically sensed, or the one it was given at the start.
    bool truth(VariableName input) const { return m_truth[input.index()]; }
    void setTruth(VariableName input, bool on) { m_truth[input.index()] = on; }
    // What the input reads now: the value it is stuck at, or the truth.
    bool reading(VariableName input) const;
    bool stuck(VariableName input) const;

    // The status line's notice while a fault is active, empty otherwise.
    QString notice() const;

    bool motorWorks() const { return !isActive(Fault::Moteur); }
    bool warningLightWorks() const { return !isActive(Fault::Avertisseur); }

    // The pupil's diagnosis: an device and, for a sensor, the value it is stuck at.
    struct Answer {
        bool right = false;
        int tries = 0;
        std::optional<Fault> fault; // the active fault the answer names
        bool allFound = false;
    };
    Answer diagnose(Device device, int stuckAt);
    bool found(Fault fault) const { return m_found[std::size_t(fault)]; }

    // An exercise starts: only its faults active, hidden, nothing found and no try yet.
    void beginExercise(const QList<Fault> &faults);

signals:
    // The pupil's answer in the diagnosis has been checked.
    void diagnosed(const Faults::Answer &answer);
    // A fault was switched on or off.
    void changed(Fault fault, bool on);
    // A fault switched on or off changed what the input reads.
    void readingChanged(VariableName input, bool on);
    // A fault switched on or off changed whether the motor or the warning light works.
    void motorWorksChanged(bool works);
    void warningLightWorksChanged(bool works);

private:
    void flip(Fault fault, bool on);

    std::array<bool, faultTable.size()> m_active{};
    std::array<bool, faultTable.size()> m_found{};
    std::array<bool, variableNames.size()> m_truth{};
    bool m_hidden = false;
    int m_tries = 0;
};
