#ifndef VZEDITTRACKER_H
#define VZEDITTRACKER_H

#include <QObject>
#include <QSet>

class QWidget;

// Remembers which widgets of a form the user edited since the form last
// showed a block, so that a write changes only those fields. A widget counts
// as edited once its user signal fires (a click, a chosen list item, a typed
// text, a step of a spin box), even when it ends up showing the value it
// showed before. Changes the form makes itself while loading do not count.
class vzEditTracker : public QObject
{
    Q_OBJECT
public:
    explicit vzEditTracker(QWidget *form);

    // Which signals mark a widget: any change of its value outside loading,
    // or only those that only the user's own input emits (a typed text, a
    // picked item, a click; not a spin box's steps), for a panel whose
    // widgets other code also sets.
    enum Signals { AnyChange, UserInputOnly };

    // Starts watching a check box, combo box, spin box or line edit.
    void watch(QWidget *widget, Signals which = AnyChange);
    // True when the user edited the widget since the last reset() and the
    // widget is part of the form as shown (a hidden row never counts).
    bool edited(const QWidget *widget) const;
    // Forgets every edit.
    void reset();
    // Counts the widget as edited by the user (an edit carried over when the
    // form shows a newer block).
    void setEdited(const QWidget *widget) { m_edited.insert(widget); }

    // While a Loading lives, value changes are the form's own.
    class Loading
    {
    public:
        explicit Loading(vzEditTracker *tracker);
        ~Loading();
        Loading(const Loading &) = delete;
        Loading &operator=(const Loading &) = delete;

    private:
        vzEditTracker *m_tracker;
        bool m_before;
    };

private:
    void mark(const QWidget *widget);

    QWidget *m_form;
    QSet<const QWidget *> m_edited;
    bool m_loading = false;
};

#endif // VZEDITTRACKER_H
