#ifndef VZWHEELGUARD_H
#define VZWHEELGUARD_H

#include <QObject>

class QWidget;

// Lets the mouse wheel change a value only in the field the user works in:
// a spin box, combo box or address edit takes a wheel turn only while it has
// the keyboard focus (clicked or tabbed into). Elsewhere the turn goes on to
// what lies under the field, so that a panel that scrolls scrolls, and a turn
// never gives such a field the focus.
class VzWheelGuard : public QObject
{
    Q_OBJECT
public:
    // Guards every spin box, combo box and address edit inside root (root
    // itself included). A field guarded once stays guarded once.
    static void install(QWidget *root);
    // Guards one field.
    static void guard(QWidget *field);
    // Whether install() takes care of widget.
    static bool isGuardedKind(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit VzWheelGuard(QObject *parent);
    static VzWheelGuard *instanceFor(QObject *owner);
    void watch(QWidget *field);
};

#endif // VZWHEELGUARD_H
