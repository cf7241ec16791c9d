#include "common/controls/ZentComboBox.h"

#include <QEvent>
#include <QLineEdit>

TzentComboBox::TzentComboBox(QWidget *parent) : QComboBox(parent)
{
    auto changed = [this] {
        if (!m_silent)
            emit OnChange();
    };
    connect(this, &QComboBox::currentIndexChanged, this, changed);
    connect(this, &QComboBox::editTextChanged, this, changed);
    applyColors();
}

template <typename F> void TzentComboBox::silently(F &&f)
{
    const bool old = m_silent;
    m_silent = true;
    f();
    m_silent = old;
}

void TzentComboBox::SetAsInteger(int index)
{
    silently([&] { setCurrentIndex(index); });
}

void TzentComboBox::SetAsString(const QString &text)
{
    silently([&] {
        if (isEditable())
            setEditText(text);
        else
            setCurrentIndex(findText(text));
    });
}

void TzentComboBox::Enable() { setEnabled(true); }

void TzentComboBox::Disable()
{
    setEnabled(false);
}

void TzentComboBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    if (!isEnabled())
        silently([this] {
            setCurrentIndex(-1);
            if (isEditable())
                clearEditText();
        });
    applyColors();
}

void TzentComboBox::applyColors()
{
    QPalette pal = palette();
    const TColor back = isEnabled() ? ZentColors::clWindow : ZentColors::clBtnFace;
    pal.setColor(QPalette::Base, ZentColors::ToQColor(back));
    setPalette(pal);
}
