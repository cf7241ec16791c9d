/*
 * Stores the shape, line width and colour of a line or frame widget; the getters return the stored
 * values, and painting goes through the overridden paintEvent.
 */
#pragma once

#include "common/controls/ZentColors.h"

#include <QWidget>

enum TzentBevelShape {
    bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer, bsLeftRight, bsTopBottom
};

// Lines and frames that group a dialog's controls.
class TzentBevel : public QWidget
{
    Q_OBJECT
public:
    explicit TzentBevel(QWidget *parent = nullptr);

    TzentBevelShape Shape() const { return m_shape; }
    void SetShape(TzentBevelShape shape);
    int BevelWidth() const { return m_width; }
    // Values below 1 are ignored.
    void SetBevelWidth(int width);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Until a setter runs, the bevel is a bsFrame of width 1 in the button shadow colour.
    TzentBevelShape m_shape = bsFrame;
    int m_width = 1;
    TColor m_color = ZentColors::clBtnShadow;
};
