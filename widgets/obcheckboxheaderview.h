#ifndef OBCHECKBOXHEADERVIEW_H
#define OBCHECKBOXHEADERVIEW_H

#include <QHeaderView>

// Table header that draws a check box in one section; a press on that
// section toggles the box and reports the new state. The box keeps its place
// in the viewport; the section's text never lies under it.
class obCheckBoxHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    obCheckBoxHeaderView(int column, int x, int y, int width, int height, Qt::Orientation orientation,
                         QWidget *parent = nullptr);
    ~obCheckBoxHeaderView() override;

    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    // Where the box is drawn, in the viewport's coordinates.
    QRect checkBoxRect() const { return QRect(m_x, m_y, m_width, m_height); }

signals:
    void checkStatusChange(bool checked);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    // Where the section's own painting goes: all of rect, or the part beside
    // the box when the section's text would lie under it.
    QRect labelRect(const QRect &rect, int logicalIndex) const;

    int m_column;   // logical index of the section that carries the box
    int m_x;        // box rectangle, fixed in viewport coordinates
    int m_y;
    int m_width;
    int m_height;
    bool m_checked;
};

#endif // OBCHECKBOXHEADERVIEW_H
