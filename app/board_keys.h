// The board from the keyboard: which labels the Tab key reaches on the board shown (the
// receptivities while a run mode plays them, the elements and categories of the quiz), in
// reading order; the labels themselves take Space and Enter as the mouse's left button.
#pragma once

#include <QObject>

class TagLabel;
class TForm1;

class BoardKeys : public QObject {
    Q_OBJECT
public:
    explicit BoardKeys(TForm1 *form);

    // Whether the Tab key stops on the label now.
    static bool takesFocus(const TForm1 &form, const TagLabel *label);
    // Gives each board label the focus policy of the board shown and chains the reachable ones
    // by their places; a focused label that leaves the chain hands the focus to the page tabs.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TForm1 *m_form;
};
