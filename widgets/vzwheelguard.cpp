#include "vzwheelguard.h"

#include "txipaddressedit.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {

const char GUARDED[] = "vzWheelGuarded";

} // namespace

VzWheelGuard::VzWheelGuard(QObject *parent)
    : QObject(parent)
{
}

VzWheelGuard *VzWheelGuard::instanceFor(QObject *owner)
{
    // One filter per owner, a child of it: gone with the fields it watches.
    if (auto *existing = owner->findChild<VzWheelGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new VzWheelGuard(owner);
}

bool VzWheelGuard::isGuardedKind(const QWidget *widget)
{
    return qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const txIpAddressEdit *>(widget);
}

void VzWheelGuard::install(QWidget *root)
{
    if (!root)
        return;
    VzWheelGuard *filter = nullptr;
    QList<QWidget *> fields = root->findChildren<QWidget *>();
    fields.prepend(root);
    for (QWidget *field : fields) {
        if (!isGuardedKind(field) || field->property(GUARDED).toBool())
            continue;
        if (!filter)
            filter = instanceFor(root);
        filter->watch(field);
    }
}

void VzWheelGuard::guard(QWidget *field)
{
    if (field && !field->property(GUARDED).toBool())
        instanceFor(field)->watch(field);
}

void VzWheelGuard::watch(QWidget *field)
{
    field->setProperty(GUARDED, true);
    // Wheel focus would let a turn over the field take the focus, and with
    // it the value.
    if (field->focusPolicy() == Qt::WheelFocus)
        field->setFocusPolicy(Qt::StrongFocus);
    field->installEventFilter(this);
}

bool VzWheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched->isWidgetType()
        && !static_cast<QWidget *>(watched)->hasFocus()) {
        // Not taken here: Qt hands it on to the parents.
        event->ignore();
        return true;
    }
    return false;
}
