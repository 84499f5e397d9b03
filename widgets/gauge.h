// A horizontal gauge bar: range, bar and background colours, no border, no text;
// a value set outside the range is held at its nearest end.
#pragma once

#include <QColor>
#include <QWidget>

class Gauge : public QWidget {
    Q_OBJECT
public:
    explicit Gauge(QWidget *parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    void setRange(int minimum, int maximum);

    int progress() const { return m_progress; }
    void setProgress(int value);

    QRgb barColor() const { return m_barColor; }
    void setBarColor(QRgb color);
    QRgb backColor() const { return m_backColor; }
    void setBackColor(QRgb color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_minimum = 0;
    int m_maximum = 100;
    int m_progress = 0;
    QRgb m_barColor = qRgb(0, 0, 0);
    QRgb m_backColor = qRgb(255, 255, 255);
};
