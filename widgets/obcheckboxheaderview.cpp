/*
 * Paints a header in which one section carries a check box at a fixed viewport rectangle.
 * paintSection either paints the section normally, or paints its face over the whole section and
 * its label beside the box when labelRect finds the text would lie under the box; the box is then
 * drawn on top. mousePressEvent and setChecked both flip m_checked and repaint that section, but
 * only a press emits checkStatusChange.
 */
#include "obcheckboxheaderview.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {
// Pixels between the box and a section text that keeps beside it.
constexpr int BOX_GAP = 4;
} // namespace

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
    // An unchanged state skips the repaint; setChecked never emits checkStatusChange.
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
    // The base handler still runs, so the press keeps the header's usual behaviour as well.
    QHeaderView::mousePressEvent(event);
}

void obCheckBoxHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // Saving and restoring keeps the label painting from changing the painter state used for the
    // box.
    painter->save();
    const QRect label = labelRect(rect, logicalIndex);
    // labelRect returns rect itself when nothing must move, so every other section, and a box
    // section whose text clears the box, paints unchanged.
    if (label == rect) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
    } else {
        // The section's face under the box, its text beside the box.
        QStyleOptionHeader face;
        initStyleOption(&face);
        face.rect = rect;
        face.section = logicalIndex;
        style()->drawControl(QStyle::CE_HeaderSection, &face, painter, this);
        // When the box reaches past the section's end, the label rectangle is invalid and no text
        // is painted.
        if (label.isValid())
            QHeaderView::paintSection(painter, label, logicalIndex);
    }
    painter->restore();

    if (logicalIndex != m_column)
        return;

    QStyleOptionButton option;
    option.rect = checkBoxRect();
    option.state = m_checked ? QStyle::State_On : QStyle::State_Off;

    // This check box is never shown; it only carries the style sheet that sizes the indicator to
    // the box rectangle.
    QCheckBox box;
    box.setStyleSheet(QStringLiteral("QCheckBox::indicator {width: %1px;  height: %2px;}")
                          .arg(m_width)
                          .arg(m_height));
    style()->drawControl(QStyle::CE_CheckBox, &option, painter, &box);
}

QRect obCheckBoxHeaderView::labelRect(const QRect &rect, int logicalIndex) const
{
    // Without a model there is no header text to place, so the whole section is used.
    if (logicalIndex != m_column || !model())
        return rect;
    // Where the style puts the section's text (its font, margins and
    // alignment); a text that would lie under the box keeps to the part of
    // the section beside it.
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const QVariant alignment = model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
    option.textAlignment = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : defaultAlignment();
    const QRect space = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    const QRect text = QStyle::alignedRect(layoutDirection(), option.textAlignment,
                                           fontMetrics().size(0, option.text), space);
    const QRect box = checkBoxRect();
    // A text that clears the box, or an empty one, stays where the style puts it.
    if (option.text.isEmpty() || !text.intersects(box))
        return rect;
    QRect beside = rect;
    // Example: a horizontal section from x 0 to 99 with the box at x 4, width 16: box.right() is
    // 19, so the label starts at 19 + 1 + 4 = 24.
    if (orientation() == Qt::Horizontal)
        beside.setLeft(qMax(rect.left(), box.right() + 1 + BOX_GAP));
    else
        beside.setTop(qMax(rect.top(), box.bottom() + 1 + BOX_GAP));
    return beside;
}
