#pragma once

#include "addins/gaugepanel/controls/ComponentStreaming.h"
#include "addins/gaugepanel/controls/GaugeTypes.h"

#include <vector>

class QWidget;

// The entries of the instrument class table that this module fills: kind,
// the class name written into panel files, the type name scripts use, and
// how to make one. The panel add-in reads them.
namespace InstrumentClasses {

struct TEntry
{
    GaugeTypes::TControlType Kind;
    const char *ClassName;
    const char *TypeName;
    QWidget *(*Create)(QWidget *parent);
};

const std::vector<TEntry> &Entries();
const TEntry *Find(GaugeTypes::TControlType kind);
// The class name a panel file writes for an instrument object.
QString StreamClass(const QObject *instrument);
// Registers every entry for reading panel files.
void Register(ComponentStreaming::TClassTable &table);

} // namespace InstrumentClasses
