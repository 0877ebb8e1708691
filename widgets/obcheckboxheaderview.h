#ifndef OBCHECKBOXHEADERVIEW_H
#define OBCHECKBOXHEADERVIEW_H

#include <QHeaderView>

// Table header that draws a check box in one section; a press on that
// section toggles the box and reports the new state.
class obCheckBoxHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    obCheckBoxHeaderView(int column, int x, int y, int width, int height, Qt::Orientation orientation,
                         QWidget *parent = nullptr);
    ~obCheckBoxHeaderView() override;

    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }

signals:
    void checkStatusChange(bool checked);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int m_column;   // logical index of the section that carries the box
    int m_x;        // box rectangle, fixed in viewport coordinates
    int m_y;
    int m_width;
    int m_height;
    bool m_checked;
};

#endif // OBCHECKBOXHEADERVIEW_H
