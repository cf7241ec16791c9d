#pragma once

#include "addins/gaugepanel/controls/GaugeTypes.h"

#include <QPoint>
#include <QString>

class QWidget;

// What the panel does to any instrument, whichever base it is built on
// (graphic, windowed, label, shape): its kind, its design state, the frame
// pass and its signal name.
namespace InstrumentAccess {

// The kind by the instrument's class-table entry (ctUnknown when none).
GaugeTypes::TControlType Kind(const QWidget *instrument);
// The type name scripts use ("ValueIndicator"), empty when unknown.
QString TypeName(const QWidget *instrument);
// The class-table kind of a type name or class name, ignoring case.
GaugeTypes::TControlType KindOfName(const QString &name);
void SetDesigning(QWidget *instrument, bool designing);
// Repaints an instrument that marked itself; true when it did.
bool FramePass(QWidget *instrument);
// The loading bracket of instruments whose bases do not publish it to the
// stream reader (which runs it for those that do): a new instrument is set
// up by the same bracket, as if read with no properties.
void BeginLoading(QWidget *instrument);
void Loaded(QWidget *instrument);
// The set-up of an instrument the user or a script has just made (not of
// one read from a file, a paste or an undo record).
void InitNewControl(QWidget *instrument);
// An instrument read back by a paste or an undo starts at rest: analog
// displays at 0 with no lower limit and fresh min/max marks, a trend at 0
// and not flowing. It shows nothing of where its copy stood.
void InitializeControl(QWidget *instrument);
QString SignalName(const QWidget *instrument);
// Whether the instrument shows something at local (its own coordinates) or
// within a couple of pixels of it: an opaque instrument everywhere in its
// rectangle, a transparent one (an LED beside its caption, a shape's
// corners) only where it paints, so a point between counts for the one below.
bool ShowsFaceAt(QWidget *instrument, QPoint local);
void SetSignalName(QWidget *instrument, const QString &name);

} // namespace InstrumentAccess
