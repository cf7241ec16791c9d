/*
 * Keeps status texts in labels addressed by the index that AddPanel returned; reading an unknown
 * index gives an empty result, and changing one has no effect.
 */
#include "common/controls/ZentStatusBar.h"

#include <QLabel>

TzentStatusBar::TzentStatusBar(QWidget *parent) : QStatusBar(parent) {}

int TzentStatusBar::AddPanel(int width, const QString &text)
{
    auto *label = new QLabel(text, this);
    // Plain text keeps markup characters in a status text from being taken as rich text.
    label->setTextFormat(Qt::PlainText);
    if (width > 0) {
        label->setFixedWidth(width);
        addWidget(label);
    } else {
        addWidget(label, 1);
    }
    m_panels.append(label);
    return int(m_panels.size()) - 1;
}

void TzentStatusBar::SetPanelsVisible(bool visible)
{
    for (QLabel *label : m_panels)
        label->setVisible(visible);
    // A message still shown would go on hiding the normal widgets.
    if (visible)
        clearMessage();
}

QString TzentStatusBar::PanelText(int index) const
{
    return index >= 0 && index < m_panels.size() ? m_panels[index]->text() : QString();
}

void TzentStatusBar::SetPanelText(int index, const QString &text)
{
    if (index >= 0 && index < m_panels.size())
        m_panels[index]->setText(text);
}

QRect TzentStatusBar::PanelRect(int index) const
{
    return index >= 0 && index < m_panels.size() ? m_panels[index]->geometry() : QRect();
}

void TzentStatusBar::InvalidatePanel(int index)
{
    if (index >= 0 && index < m_panels.size())
        m_panels[index]->update();
}
