#pragma once

#include <QObject>
#include <QWidget>

// The suite's hint (tool-tip) window: drawn as the style's tool-tip panel
// with the text 3 pixels in from the left and top, word-wrapped, and always
// placed fully on the monitor of its top-left corner.
class TMyHintWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TMyHintWindow(QWidget *parent = nullptr);

    // Shows the hint in `rect` (made 4 pixels higher), moved and cut so that
    // it lies on the monitor nearest to the rectangle's top-left corner;
    // topmost and without taking the focus.
    void ActivateHint(QRect rect, const QString &hint);
    QString Hint() const { return m_hint; }
    // The rectangle ActivateHint ends up with, for a monitor's area.
    static QRect PlaceOnMonitor(QRect rect, const QRect &monitor);
    // The rectangle the hint text needs, from the widget's font.
    QRect CalcHintRect(int maxWidth, const QString &hint) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_hint;
};

// Shows every tool tip of the application in a TMyHintWindow.
void InstallHintWindow();
