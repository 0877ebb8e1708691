/*
 * Connects each watched widget's change signals to mark(), which records the widget in a set
 * unless a Loading guard is alive. Forms fill themselves, then call reset(), and later ask
 * edited() which fields to write. Loading guards nest: each saves the flag it found and restores
 * it when it is destroyed.
 */
#include "vzedittracker.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

vzEditTracker::vzEditTracker(QWidget *form)
    : QObject(form)
    , m_form(form)
{
}

void vzEditTracker::watch(QWidget *widget, Signals which)
{
    if (!widget)
        return;
    const bool anyChange = which == AnyChange;
    // Captures the watched widget itself, so an edit in a spin box's inner line edit marks the
    // spin box, not the line edit.
    const auto markIt = [this, widget] { mark(widget); };
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        connect(button, &QAbstractButton::clicked, this, markIt);
        if (anyChange)
            connect(button, &QAbstractButton::toggled, this, markIt);
    } else if (auto *box = qobject_cast<QComboBox *>(widget)) {
        // activated: the user chose an item, possibly the one already shown.
        connect(box, QOverload<int>::of(&QComboBox::activated), this, markIt);
        if (anyChange)
            connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, markIt);
    } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        if (anyChange)
            connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, markIt);
    } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(widget)) {
        if (anyChange)
            connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, markIt);
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        connect(edit, &QLineEdit::textEdited, this, markIt);
        if (anyChange)
            connect(edit, &QLineEdit::textChanged, this, markIt);
    }
    // Runs in both modes; under UserInputOnly the inner editor's textEdited is the only signal
    // that marks a spin box.
    if (qobject_cast<QAbstractSpinBox *>(widget)) {
        // A number typed over the same number changes no value.
        if (auto *edit = widget->findChild<QLineEdit *>())
            connect(edit, &QLineEdit::textEdited, this, markIt);
    }
}

bool vzEditTracker::edited(const QWidget *widget) const
{
    // A widget hidden with hide(), or inside a hidden group box, is not visible to the form, so an
    // edit made before it was hidden stops counting until it is shown again.
    return widget && m_edited.contains(widget) && widget->isVisibleTo(m_form);
}

void vzEditTracker::reset()
{
    m_edited.clear();
}

void vzEditTracker::mark(const QWidget *widget)
{
    if (!m_loading)
        m_edited.insert(widget);
}

vzEditTracker::Loading::Loading(vzEditTracker *tracker)
    : m_tracker(tracker)
    , m_before(tracker->m_loading)
{
    m_tracker->m_loading = true;
}

vzEditTracker::Loading::~Loading()
{
    // Restores the saved flag instead of false, so when an inner guard ends inside an outer one,
    // loading stays true until the outer guard ends too.
    m_tracker->m_loading = m_before;
}
