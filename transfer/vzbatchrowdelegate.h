#ifndef VZBATCHROWDELEGATE_H
#define VZBATCHROWDELEGATE_H

#include <QStyledItemDelegate>

// Paints the batch page's per-row check box and progress bar from the row's
// items, so that a list of thousands of devices needs no widget per row.
// The check column's item holds Qt::CheckStateRole, the progress column's
// item PROGRESS_ROLE (0 to 100). A click on the check box toggles the state
// and reports it, as a clicked check box would.
class VzBatchRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int PROGRESS_ROLE = Qt::UserRole + 1;
    static constexpr int INDICATOR_SIZE = 20;

    VzBatchRowDelegate(int checkColumn, int progressColumn, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where the check box of a cell is drawn: centred, INDICATOR_SIZE square.
    static QRect checkRect(const QRect &cell);

signals:
    void checkClicked(int row, bool checked);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void paintCheck(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintProgress(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    int m_checkColumn;
    int m_progressColumn;
    QModelIndex m_pressed;   // the check box a press went down on
};

#endif // VZBATCHROWDELEGATE_H
