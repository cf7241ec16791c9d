/*
 * Declares the memo, whose BorderColor shows only while ViewStyle is vsNET.
 */
#pragma once

#include "common/controls/ZentControls.h"

#include <QPlainTextEdit>

// Multi-line text field with the suite's flat frame.
class TzentMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TzentMemo(QWidget *parent = nullptr);

    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color);
    TzentViewStyle ViewStyle() const { return m_viewStyle; }
    void SetViewStyle(TzentViewStyle style);

    void Enable() { setEnabled(true); }
    void Disable() { setEnabled(false); }

protected:
    // Paints the frame here because paintEvent of a scroll area serves its viewport, which lies
    // inside the frame.
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColors();

    TColor m_borderColor = ZentColors::clBtnShadow;
    TzentViewStyle m_viewStyle = vsStandard;
};
