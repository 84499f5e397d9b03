// Handing in an exercise: the dialog that asks the pupil's name and class, the report as an A4
// PDF, and the picture of the session's timing chart it holds.
#pragma once

#include "exercise/report.h"
#include "widgets/worksheet.h"

#include <QDialog>
#include <QImage>

class QLineEdit;
class QPushButton;
class Recorder;

// The two fields the pupil fills in to hand in, as the dialog and its messages name them.
inline constexpr std::string_view pupilCaption = "Nom et prénom";
inline constexpr std::string_view classCaption = "Classe";

// "Rendre le travail": "Nom et prénom" and "Classe", both checked before the dialog closes.
class TFrendre : public QDialog {
    Q_OBJECT
public:
    TFrendre(QWidget *parent, const QString &pupil, const QString &className);

    // Closes the dialog only when both fields are right; otherwise tells what is wrong and puts
    // the cursor in the field.
    void accept() override;

    QLineEdit *nom = nullptr;
    QLineEdit *classe = nullptr;
    QPushButton *bok = nullptr;
    QPushButton *bannuler = nullptr;
};

// The timing chart of the recording from a time (on the recorder's clock) to now, drawn as the
// chart window draws it, the given width wide. The span shown is the session's, within the
// chart's own limits: the last part of a longer session.
QImage sessionChart(const Recorder &recorder, qint64 from, int width);

// What the PDF tells beyond the report's facts.
struct ReportExtras {
    QString instructions;
    QImage chart;
    QString chartCaption;
    QStringList journal;
};

// The report as a printed sheet: title and instructions, the pupil, date, time and time spent,
// each task with its result and tries, the faults (found ones named, the others only counted),
// the timing chart, and the journal's lines; and that sheet as an A4 portrait PDF.
Worksheet reportSheet(const ExerciseReport &report, const ReportExtras &extras);
QByteArray reportPdf(const ExerciseReport &report, const ReportExtras &extras);
