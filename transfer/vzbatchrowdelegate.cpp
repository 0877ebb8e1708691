/*
 * Draws the check column and the progress column of a view itself, and lets the rest of the
 * columns paint as usual. paint routes each cell by its column. Drawing and hit testing both go
 * through checkRect, so a click counts only inside the square that was painted. editorEvent
 * remembers in m_pressed the index that a left press landed on. It toggles the check state only
 * when the release lands on that same box, then reports the row through checkClicked.
 */
#include "vzbatchrowdelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionProgressBar>

namespace {

// A progress bar shows 0 to 100 percent.
constexpr int FULL_PERCENT = 100;
// Room around the check box of a row, in pixels.
constexpr int CHECK_CELL_PADDING = 6;

// One fusion style for every row check box, released with the application.
QStyle *checkStyle()
{
    // QPointer turns null if the style object is destroyed, so a later call builds a new one
    // instead of returning a dangling pointer.
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("fusion"));
        // QStyleFactory::create returns null for a key it does not know; paintCheck then falls
        // back to the view's own style.
        if (style)
            style->setParent(QCoreApplication::instance());
    }
    return style;
}

QStyle *styleOf(const QStyleOptionViewItem &option)
{
    // With no widget in the option, the application style draws the cell.
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

VzBatchRowDelegate::VzBatchRowDelegate(int checkColumn, int progressColumn, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_checkColumn(checkColumn)
    , m_progressColumn(progressColumn)
{
}

QRect VzBatchRowDelegate::checkRect(const QRect &cell)
{
    QRect rect(0, 0, INDICATOR_SIZE, INDICATOR_SIZE);
    rect.moveCenter(cell.center());
    return rect;
}

void VzBatchRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() == m_checkColumn)
        paintCheck(painter, option, index);
    else if (index.column() == m_progressColumn)
        paintProgress(painter, option, index);
    else
        QStyledItemDelegate::paint(painter, option, index);
}

void VzBatchRowDelegate::paintCheck(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // The cell's background (selection, hover) as for any other cell.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Dropping the check feature and the text leaves only the background panel, so the style draws
    // no second box or label under the custom one.
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    styleOf(option)->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, option.widget);

    QStyleOptionButton box;
    box.rect = checkRect(option.rect);
    box.state = QStyle::State_None;
    if (index.flags() & Qt::ItemIsEnabled)
        box.state |= QStyle::State_Enabled;
    // Any value other than Qt::Checked draws as unchecked, including PartiallyChecked and missing
    // data (toInt gives 0).
    box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    // Fusion draws the box when it could be created, so the box looks the same whatever style the
    // view uses.
    QStyle *style = checkStyle();
    (style ? style : styleOf(option))->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, nullptr);
}

void VzBatchRowDelegate::paintProgress(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    QStyleOptionProgressBar bar;
    if (option.widget)
        bar.initFrom(option.widget);
    bar.rect = option.rect.adjusted(1, 1, -1, -1);
    bar.state = option.state | QStyle::State_Horizontal;
    bar.minimum = 0;
    bar.maximum = FULL_PERCENT;
    // Out-of-range values are clamped: 130 shows 100% and -5 shows 0%. A missing value reads as 0.
    bar.progress = qBound(0, index.data(PROGRESS_ROLE).toInt(), FULL_PERCENT);
    bar.text = QStringLiteral("%1%").arg(bar.progress);
    bar.textVisible = true;
    bar.textAlignment = Qt::AlignCenter;
    bar.orientation = Qt::Horizontal;
    styleOf(option)->drawControl(QStyle::CE_ProgressBar, &bar, painter, option.widget);
}

QSize VzBatchRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (index.column() == m_checkColumn)
        size = size.expandedTo(QSize(INDICATOR_SIZE + CHECK_CELL_PADDING, INDICATOR_SIZE + CHECK_CELL_PADDING));
    return size;
}

bool VzBatchRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    if (index.column() != m_checkColumn)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const Qt::ItemFlags flags = index.flags();
    // A disabled or non-checkable item takes no events, so neither a press nor a release can
    // change it.
    if (!(flags & Qt::ItemIsEnabled) || !(flags & Qt::ItemIsUserCheckable))
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // A double click counts as a fresh press, so the release that follows the second click still
    // toggles.
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !checkRect(option.rect).contains(mouse->pos()))
            return false;
        m_pressed = index;
        // Returning true consumes the press, so the view does not also act on it.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // Like a check box: pressed and released on the same box.
        auto *mouse = static_cast<QMouseEvent *>(event);
        const bool onBox = mouse->button() == Qt::LeftButton && m_pressed == index
            && checkRect(option.rect).contains(mouse->pos());
        // m_pressed is cleared on every release, whatever the outcome, so a later release cannot
        // pair with an old press.
        m_pressed = QModelIndex();
        if (!onBox)
            return false;
        // The new state is the opposite of the current one: Checked becomes Unchecked, and
        // anything else becomes Checked.
        const bool checked = index.data(Qt::CheckStateRole).toInt() != Qt::Checked;
        model->setData(index, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        emit checkClicked(index.row(), checked);
        return true;
    }
    default:
        return false;
    }
}
