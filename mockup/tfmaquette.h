// The mock-up window: the animated scene of the gate installation and its controls.
#pragma once

#include <QWidget>

class Panel;
class TextMemo;
class Tfmaquette;

extern Tfmaquette *fmaquette;

class Tfmaquette : public QWidget {
    Q_OBJECT
public:
    explicit Tfmaquette(QWidget *parent = nullptr);
    ~Tfmaquette() override;

    void FormActivate();

    TextMemo *Memo1 = nullptr;
    Panel *Panel4 = nullptr;

protected:
    bool event(QEvent *event) override;
};
