#include "common/controls/ZentCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TzentCheckBox::TzentCheckBox(QWidget *parent) : TzentCheckBox(QString(), parent) {}

TzentCheckBox::TzentCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    connect(this, &QCheckBox::toggled, this, [this] {
        if (!m_silent)
            emit OnClick();
    });
}

void TzentCheckBox::SetAsBoolean(bool value)
{
    const bool old = m_silent;
    m_silent = true;
    setChecked(value);
    m_silent = old;
}

void TzentCheckBox::SetLayout(TzentCheckBoxLayout layout)
{
    m_layout = layout;
    update();
}

void TzentCheckBox::paintEvent(QPaintEvent *event)
{
    if (m_layout == clCenter) {
        QCheckBox::paintEvent(event);
        return;
    }
    // The style centres the mark and text vertically; for the top and bottom
    // layouts it paints into a one-line strip at that edge instead.
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const int line = qMin(height(), sizeHint().height());
    opt.rect.setHeight(line);
    if (m_layout == clBottom)
        opt.rect.moveBottom(rect().bottom());
    p.drawControl(QStyle::CE_CheckBox, opt);
}
