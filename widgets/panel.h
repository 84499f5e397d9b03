// A plain panel with an exact background colour and an optional one-pixel bevel.
#pragma once

#include <QColor>
#include <QWidget>

class Panel : public QWidget {
    Q_OBJECT
public:
    enum class Bevel { None, Raised, Lowered, LoweredTwice };

    explicit Panel(QWidget *parent = nullptr);

    QRgb color() const { return m_color; }
    void setColor(QRgb color);

    Bevel bevel() const { return m_bevel; }
    void setBevel(Bevel bevel);

signals:
    void mouseMoved(QPoint position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // The colour and bevel, within the painter's clip.
    void paintPanel(QPainter &painter) const;

private:
    QRgb m_color = qRgb(240, 240, 240);
    Bevel m_bevel = Bevel::None;
};
