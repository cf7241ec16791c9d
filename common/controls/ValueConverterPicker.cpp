/*
 * Runs the value converter on the associated edit's value, or on the picker's own without one, and
 * stores a confirmed result in both; cancelling changes neither.
 */
#include "common/controls/ValueConverterPicker.h"

#include "common/controls/ValueConverterEditForm.h"
#include "common/controls/ZentEdit.h"

TzentValueConverterPicker::TzentValueConverterPicker(QWidget *parent) : TzentButton(QStringLiteral("..."), parent)
{
    setFixedSize(21, 21);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, &TzentValueConverterPicker::Pick);
}

void TzentValueConverterPicker::SetAssociate(TzentEdit *edit)
{
    m_associate = edit;
    if (!edit)
        return;
    // Height and position are taken once, so a later move of the edit needs another call.
    setFixedHeight(edit->height());
    move(edit->x() + edit->width(), edit->y());
}

bool TzentValueConverterPicker::RunDialog(TzentValueConverterEditForm &form) { return form.exec() == QDialog::Accepted; }

void TzentValueConverterPicker::Pick()
{
    TzentValueConverterEditForm form(this);
    form.SetLanguage(FLanguage);
    form.SetShowPrice32(FShowPrice32);
    // Inside a host there is no form of ours to centre on: the picker's window is.
    if (QWidget *owner = window()) {
        const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
        form.move(origin.x() + (owner->width() - form.width()) / 2, origin.y() + (owner->height() - form.height()) / 2);
    }
    // Comes after SetShowPrice32, since a hidden page cannot be shown.
    form.ShowPage(m_defaultPage);
    form.SetValue(m_associate ? m_associate->AsFloat() : m_dateTime);
    if (!RunDialog(form))
        return;
    m_dateTime = form.GetValue();
    // Checked again because the QPointer turns null if the edit is destroyed meanwhile.
    if (m_associate)
        m_associate->SetDoubleWithEvent(m_dateTime);
    emit OnChange(this);
}
