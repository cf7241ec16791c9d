#pragma once
// TTraceHint: the data hint of a trace window's message line: a title strip over the
// aligned variable values, in the fonts and colours of the "Trace Hint Window" element
// (the hint font for both, its "text" colours for the values and its "title" colours for
// the strip). A plain widget of its own, so that the element's look is kept, which a
// toolkit tooltip would replace by the desktop's.

#include <QColor>
#include <QFont>
#include <QFrame>

class QLabel;

struct TTraceHintLook {
    QFont font;
    QColor textColour, textBackground;    // invalid: the palette's tooltip colours
    QColor titleColour, titleBackground;  // invalid: the palette's highlight colours
};

class TTraceHint : public QFrame
{
public:
    explicit TTraceHint(QWidget *owner);

    void SetLook(const TTraceHintLook &look);
    const TTraceHintLook &Look() const { return m_look; }
    // Shows the hint with its top left corner at `globalPos`.
    void ShowAt(const QPoint &globalPos, const QString &title, const QString &text);
    QLabel *Title() const { return m_title; }
    QLabel *Text() const { return m_text; }

private:
    void applyLook();

    TTraceHintLook m_look;
    QLabel *m_title, *m_text;
};
