// The "Raccourcis clavier" window (F1): every key of the program by window, as a read-only table
// a screen reader reads cell by cell.
#pragma once

#include "widgets/tool_window.h"

class QLabel;
class QTableWidget;
class TFraccourcis;

extern TFraccourcis *Fraccourcis;

class TFraccourcis : public ToolWindow {
    Q_OBJECT
public:
    explicit TFraccourcis(QWidget *parent = nullptr);
    ~TFraccourcis() override;

    // Shows the window over the others, with the keyboard in its table; created at the first call.
    static void showShortcuts();
    // Its first showing centres it on the main window.
    void FormActivate() override;

    QTableWidget *table = nullptr;
    // The external control's register map and example controller.
    QLabel *modbus = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
