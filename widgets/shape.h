// A rectangle or circle shape with a pen, a brush, a tag and mouse signals.
#pragma once

#include <QColor>
#include <QWidget>

class Shape : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, Circle };

    explicit Shape(QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);

    QRgb penColor() const { return m_penColor; }
    void setPenColor(QRgb color);

    QRgb brushColor() const { return m_brushColor; }
    void setBrushColor(QRgb color);

    // A blank shape keeps its place but draws nothing and lets the mouse through, as a hidden one
    // does; switching repaints its own rectangle only, where showing or hiding a widget also
    // repaints what lies under it and makes the window system look for the pointer again.
    bool isBlank() const { return m_blank; }
    void setBlank(bool blank);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

signals:
    void pressed(Shape *shape, Qt::MouseButton button);
    void released(Shape *shape, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Kind m_kind = Kind::Rectangle;
    QRgb m_penColor = qRgb(0, 0, 0);
    QRgb m_brushColor = qRgb(255, 255, 255);
    int m_tag = 0;
    bool m_blank = false;
};
