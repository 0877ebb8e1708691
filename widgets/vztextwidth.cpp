#include "vztextwidth.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>

namespace {
// QLineEdit keeps this many pixels free on either side of its text.
constexpr int LINE_EDIT_MARGIN = 2;
} // namespace

VzTextWidth::VzTextWidth(QWidget *box, Kind kind, const QString &sample)
    : QObject(box)
    , m_box(box)
    , m_kind(kind)
    , m_sample(sample)
    , m_minimum(box->minimumWidth())
{
    box->installEventFilter(this);
    if (auto *edit = qobject_cast<QLineEdit *>(box); edit && kind == Text)
        connect(edit, &QLineEdit::textChanged, this, &VzTextWidth::refit);
    refit();
}

void VzTextWidth::fitText(QLineEdit *edit, const QString &sample)
{
    if (edit)
        new VzTextWidth(edit, Text, sample);
}

void VzTextWidth::fitItems(QComboBox *box)
{
    if (!box)
        return;
    // Its size hint follows its items; a layout never gives it less.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setSizePolicy(QSizePolicy::Minimum, box->sizePolicy().verticalPolicy());
}

void VzTextWidth::fitHexDigits(QSpinBox *box)
{
    if (box)
        new VzTextWidth(box, HexDigits, QString());
}

int VzTextWidth::neededWidth(const QLineEdit *edit, const QString &text)
{
    // What the frame and the contents margins take, as QLineEdit lays out its
    // text: the style's contents rectangle within the contents margins.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const int frame = edit->width() - contents.width();
    // The text, the cursor after it, the text margins and QLineEdit's own
    // margin on either side.
    const QMargins margins = edit->textMargins();
    return QFontMetrics(edit->font()).horizontalAdvance(text) + 1 + margins.left() + margins.right()
        + 2 * LINE_EDIT_MARGIN + frame;
}

bool VzTextWidth::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        refit();
    return false;
}

void VzTextWidth::refit()
{
    switch (m_kind) {
    case Text: {
        auto *edit = static_cast<QLineEdit *>(m_box);
        const int width = qMax(neededWidth(edit, edit->displayText()), neededWidth(edit, m_sample));
        edit->setMinimumWidth(qMax(m_minimum, width));
        break;
    }
    case HexDigits: {
        auto *box = static_cast<QSpinBox *>(m_box);
        const QFontMetrics metrics(box->font());
        int digit = 0;
        for (const QChar c : QStringLiteral("0123456789abcdefABCDEF"))
            digit = qMax(digit, metrics.horizontalAdvance(c));
        QStyleOptionSpinBox option;
        option.initFrom(box);
        option.buttonSymbols = box->buttonSymbols();
        option.frame = box->hasFrame();
        option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
        // As the spin box measures its own text: a space and the cursor's room.
        const QSize text(2 * digit + metrics.horizontalAdvance(QLatin1Char(' ')) + 2, metrics.height());
        const int width = box->style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, box).width();
        box->setMinimumWidth(width);
        box->setMaximumWidth(width);
        break;
    }
    }
}
