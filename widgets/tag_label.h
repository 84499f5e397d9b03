// A text label with an integer tag, an opaque background colour that reads back exactly,
// a text colour, optional auto size, and press/release/click signals that carry the label. Given
// a focus policy, it draws a focus frame and plays its mouse signals from the keyboard.
#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

class TagLabel : public QWidget {
    Q_OBJECT
public:
    explicit TagLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    QRgb color() const { return m_color; }
    void setColor(QRgb color);

    QRgb fontColor() const { return m_fontColor; }
    void setFontColor(QRgb color);

    // Without an opaque background the parent shows through around the text.
    bool transparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void setLabelFont(const QFont &font);

    // Moves without a repaint when the place is unchanged.
    void setLeft(int left);
    void setTop(int top);

    QSize sizeHint() const override;

    // A left-button click from code, the Enter key or assistive technology: press, release, click.
    void activate();

    // The focus frame's colour on a background: black or white, whichever contrasts more.
    static QRgb focusFrameColor(QRgb background);

signals:
    void pressed(TagLabel *label, Qt::MouseButton button);
    void released(TagLabel *label, Qt::MouseButton button);
    // The left button pressed and released over the label; a double-click is one click.
    void clicked(TagLabel *label);
    // The background colour changed from previous, by any writer.
    void colorChanged(TagLabel *label, QRgb previous);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Space is the left button held: pressed on key down, released and clicked on key up.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void fitToText();
    void paintFocusFrame(QPainter &painter) const;

    QString m_text;
    QRgb m_color = qRgb(240, 240, 240);
    QRgb m_fontColor = qRgb(0, 0, 0);
    bool m_transparent = false;
    bool m_autoSize = true;
    bool m_pressInside = false;
    // A mouse button is down on the label, or the Space key holds it: the other waits.
    bool m_mouseHeld = false;
    bool m_keyHeld = false;
    int m_tag = 0;
};
