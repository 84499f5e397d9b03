// "Bilan de la classe": the work a class handed in, read from the CSV files of a folder, one
// pupil a row in a table the teacher sorts by any column, and exported as one CSV.
#pragma once

#include "exercise/report.h"
#include "widgets/tool_window.h"

class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class TFbilan;

extern TFbilan *Fbilan;

class TFbilan : public ToolWindow {
    Q_OBJECT
public:
    // folder is where the dialogs open, shared with the exercises' and following the choices.
    TFbilan(QWidget *mainWindow, QString &folder);
    ~TFbilan() override;

    // Reads every CSV of the folder; the files that are not a readable report are named in a
    // message and left out. Nothing readable leaves the table as it was and returns false.
    bool loadFolder(const QString &path);
    // Writes the rows in the order shown, whole or not at all; a failure is told, false returned.
    bool exportTo(const QString &path);

    // "Ouvrir un dossier…" and "Exporter…", with their dialogs.
    void bouvrirClick();
    void bexporterClick();

    const QList<ExerciseReport> &reports() const { return m_reports; }
    // The table as shown, for printing it.
    QTableView *table() const { return m_table; }

    QPushButton *bouvrir = nullptr;
    QPushButton *bexporter = nullptr;
    QLabel *etat = nullptr;

private:
    void fillTable();

    QString &m_folder;
    QList<ExerciseReport> m_reports;
    QStandardItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_sorted = nullptr;
    QTableView *m_table = nullptr;
};
