// The properties window's button edit: a line edit with one button at its
// right end (an ellipsis, or a caption a property gives), for file names,
// signals, fonts and properties with an edit button of their own. What the
// button does is the owner's; the font and filter rules are plain functions.
#pragma once

#include "packages/toolwindows/PropertyGridLogic.h"

#include <QFont>
#include <QLineEdit>

class QToolButton;

class TPropertyButtonEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TPropertyButtonEdit(QWidget *parent = nullptr);
    QToolButton *Button() const { return m_button; }
    // An empty caption shows the ellipsis.
    void SetButton(const QString &caption, const QString &hint);

signals:
    void buttonClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_button;
};

namespace PropertyButtons {

// A file filter of the form "Text|*.txt;*.log|All files|*.*" as the file
// dialog takes it ("Text (*.txt *.log);;All files (*.*)"); "picture" gives
// the pictures the program reads; empty gives every file.
QString DialogFilter(const QString &filter);
// The file filter of a property (its private side), or empty.
QString FileFilterOf(IVTProperty *prop);
// The font a Font property holds, with its colour; false without one.
bool FontOf(IVTProperty *prop, QFont &font, int &color);
// Writes the font to every target's font object, each in its update
// brackets; false when a target has none (nothing written to it).
bool ApplyFont(const TPropList &targets, const QFont &font, int color);
// The text form of a font ("Name, Size pt, Bold Italic").
QString FontText(const QFont &font);

} // namespace PropertyButtons
