#pragma once

#include <QList>
#include <QStatusBar>

class QLabel;

// Status bar of text panels; a panel can be repainted alone, so that a
// fast-changing counter does not redraw the whole bar.
class TzentStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit TzentStatusBar(QWidget *parent = nullptr);

    // Adds a panel of the given width (0: it takes the free room); returns its index.
    int AddPanel(int width, const QString &text = QString());
    int PanelCount() const { return int(m_panels.size()); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString &text);
    QRect PanelRect(int index) const;
    // Hides the panels for one simple text (the bar's message), or shows them again.
    void SetPanelsVisible(bool visible);
    // Repaints only the rectangle of that panel.
    void InvalidatePanel(int index);

private:
    QList<QLabel *> m_panels;
};
