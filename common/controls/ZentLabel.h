/*
 * Declares a label whose hot settings are only stored by their setters; the enter event reads them
 * when it switches the look.
 */
#pragma once

#include "common/controls/ZentColors.h"

#include <QLabel>

// Label that can light up (underlined, in HotFontColor) under the mouse,
// for labels that act as links.
class TzentLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TzentLabel(QWidget *parent = nullptr);
    explicit TzentLabel(const QString &text, QWidget *parent = nullptr);

    bool HotTrack() const { return m_hotTrack; }
    void SetHotTrack(bool on) { m_hotTrack = on; }
    TColor HotFontColor() const { return m_hotFontColor; }
    void SetHotFontColor(TColor color) { m_hotFontColor = color; }
    bool HotUnderline() const { return m_hotUnderline; }
    void SetHotUnderline(bool on) { m_hotUnderline = on; }
    bool IsHot() const { return m_hot; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // m_hot is true from a tracked enter to the next leave, and the saved palette and font matter
    // only in that time. Turning tracking off meanwhile does not block the restore, since
    // leaveEvent tests m_hot alone.
    bool m_hotTrack = false, m_hotUnderline = true, m_hot = false;
    TColor m_hotFontColor = ZentColors::clWindowText;
    QPalette m_savedPalette;
    QFont m_savedFont;
};
