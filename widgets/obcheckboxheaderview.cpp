#include "obcheckboxheaderview.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

obCheckBoxHeaderView::obCheckBoxHeaderView(int column, int x, int y, int width, int height,
                                           Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent),
      m_column(column),
      m_x(x),
      m_y(y),
      m_width(width),
      m_height(height),
      m_checked(false)
{
}

obCheckBoxHeaderView::~obCheckBoxHeaderView() = default;

void obCheckBoxHeaderView::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    updateSection(m_column);
}

void obCheckBoxHeaderView::mousePressEvent(QMouseEvent *event)
{
    // The whole section toggles, not only the drawn box.
    if (logicalIndexAt(event->pos()) == m_column) {
        m_checked = !m_checked;
        updateSection(m_column);
        emit checkStatusChange(m_checked);
    }
    QHeaderView::mousePressEvent(event);
}

void obCheckBoxHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();

    if (logicalIndex != m_column)
        return;

    QStyleOptionButton option;
    option.rect = QRect(m_x, m_y, m_width, m_height);
    option.state = m_checked ? QStyle::State_On : QStyle::State_Off;

    QCheckBox box;
    box.setStyleSheet(QStringLiteral("QCheckBox::indicator {width: %1px;  height: %2px;}")
                          .arg(m_width)
                          .arg(m_height));
    style()->drawControl(QStyle::CE_CheckBox, &option, painter, &box);
}
