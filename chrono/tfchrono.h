// The "Chronogramme" window: the timing chart of the active steps and the ten variables, its
// view controls and its image and data exports. Recording runs from start, shown or not.
#pragma once

#include "widgets/tool_window.h"

#include <QString>
#include <initializer_list>
#include <optional>

class ChronoChart;
class QAction;
class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;
class Recorder;
class TFchrono;
class TFinfo;

extern TFchrono *Fchrono;

class TFchrono : public ToolWindow {
    Q_OBJECT
public:
    // Created after the three other windows: it shows the recording given, places itself by the
    // main window, and gives its action to the main window, the mock-up and the variables window.
    TFchrono(Recorder *recorder, TFinfo &variables, QWidget *mainWindow, QWidget *mockup);
    ~TFchrono() override;

    // Shows the window over the others: Ctrl+T and the variables window's context menu.
    void aChronoTrigger();
    void bpauseClick();
    void brepriseClick();
    void bimageClick();
    void bdonneesClick();
    // The following view's tick: the present moved on.
    void Timer1Timer();

    // Going back in time: the instant shown (none: live) and what the status says meanwhile; the
    // buttons "Direct" and "Reprendre d'ici" show while an instant is shown.
    void showReplay(std::optional<qint64> time, const QString &notice);
    // The status flashed for a moment, to draw the eye to what it says.
    void flashNotice();

    // The exports behind the buttons; a file that cannot be written is reported, and false returned.
    bool exportImage(const QString &path);
    bool exportData(const QString &path);

    Recorder *rec = nullptr;
    ChronoChart *graphe = nullptr;
    QScrollBar *defil = nullptr;
    QPushButton *bpause = nullptr;
    QPushButton *breprise = nullptr;
    QPushButton *bimage = nullptr;
    QPushButton *bdonnees = nullptr;
    QPushButton *bdirect = nullptr;
    QPushButton *breprendre = nullptr;
    QLabel *aide = nullptr;
    QLabel *etat = nullptr;
    QTimer *Timer1 = nullptr;
    // "Chronogramme…", Ctrl+T: on the three other windows and the variables window's context menu.
    QAction *aChrono = nullptr;

signals:
    // The pupil asks to see an instant, to go back to the live state, to go on from the instant.
    void replayWanted(qint64 time);
    void liveWanted();
    void takeOverWanted();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void createAction(std::initializer_list<QWidget *> windows, TFinfo &variables);
    void recorded();
    void viewChanged();
    bool writeFile(const QString &path, const QByteArray &bytes);

    QString m_exportDir;
    // What the status said before going back in time, and the notice it says meanwhile.
    QString m_liveStatus;
    QString m_replayNotice;
    void fitNotice();
};
