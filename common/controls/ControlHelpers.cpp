#include "common/controls/ControlHelpers.h"

#include "common/controls/ZentControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

int HexAwareInteger(const QString &text, QString *rewritten)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    if (IsHexValueText(trimmed)) {
        QString digits = trimmed;
        StripHexMarks(digits);
        const int value = digits.toInt(&ok, 16);
        if (rewritten)
            *rewritten = digits + QLatin1Char('h');
        return ok ? value : 0;
    }
    const int value = trimmed.toInt(&ok, 10);
    return ok ? value : 0;
}

int TEditHelper::GetAsInteger(QLineEdit *edit)
{
    QString rewritten;
    const int value = HexAwareInteger(edit->text(), &rewritten);
    if (!rewritten.isNull() && rewritten != edit->text())
        SetAsString(edit, rewritten);
    return value;
}

void TEditHelper::SetAsInteger(QLineEdit *edit, int value) { SetAsString(edit, QString::number(value)); }

void TEditHelper::SetAsString(QLineEdit *edit, const QString &value)
{
    const QSignalBlocker block(edit);
    edit->setText(value);
}

int TComboBoxHelper::GetAsInteger(const QComboBox *combo) { return combo->currentIndex(); }

void TComboBoxHelper::SetAsInteger(QComboBox *combo, int index)
{
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
}

QString TComboBoxHelper::GetAsString(const QComboBox *combo) { return combo->currentText(); }

void TComboBoxHelper::SetAsString(QComboBox *combo, const QString &value)
{
    const QSignalBlocker block(combo);
    if (combo->isEditable())
        combo->setEditText(value);
    else
        combo->setCurrentIndex(combo->findText(value));
}

void TComboBoxHelper::AddString(QComboBox *combo, const TResStringRec &text) { combo->addItem(ZentGetResourceString(text)); }

bool TCheckBoxHelper::GetAsBoolean(const QCheckBox *box) { return box->isChecked(); }

void TCheckBoxHelper::SetAsBoolean(QCheckBox *box, bool value)
{
    const QSignalBlocker block(box);
    box->setChecked(value);
}

bool TRadioButtonHelper::GetAsBoolean(const QRadioButton *button) { return button->isChecked(); }

void TRadioButtonHelper::SetAsBoolean(QRadioButton *button, bool value)
{
    const QSignalBlocker block(button);
    button->setChecked(value);
}

void TControlHelper::LoadCaption(QWidget *control, const TResStringRec &text)
{
    const QString caption = ZentGetResourceString(text);
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(caption);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        group->setTitle(caption);
    else
        control->setWindowTitle(caption);
}

void TControlHelper::SetEnabled(QWidget *control, bool on)
{
    if (control)
        control->setEnabled(on);
}
