#pragma once
// The options dialog's rules that need no window: language choices, the data lengths a symbol
// type offers, which CANdb options the DBC add-in's version supports, the working colour table
// (special colours first) and the warnings for colours given twice.

#include "symedit/views/core/LayoutColors.h"

#include <QStringList>

#include <vector>

namespace symedit::OptionsRules {

// Language value to the list's entry ("Automatic", "English", "German") and back.
int LanguageIndex(int language);
int LanguageFromIndex(int index);

// "0" to "8", and for the FD types also "12" to "64".
QStringList DataLengthList(int symbolType);
// The entry of that length, else the one of "8".
int LengthIndex(const QStringList &list, int length);
// The list entry as a length; 8 for no entry or no number.
int LengthOf(const QString &entry);

struct TCANdbOptions
{
    bool registered = false;       // an add-in is registered: the options are stored on OK
    bool optimizeEnums = false;    // each option can be used
    bool assignMuxVtNames = false;
};
TCANdbOptions CANdbOptionsFor(bool registered, int major, int minor, int build);

// The dialog's table: beyond data length, unused, multiplexer, then the variable colours; the
// model keeps the three special colours last, in the opposite order.
std::vector<TLayoutColor> WorkingColors(const TLayoutColors &model);
void StoreWorkingColors(const std::vector<TLayoutColor> &working, TLayoutColors &model);
// One line per other slot with the same colour ("Already assigned from '%s'").
QStringList ColorWarnings(const std::vector<TLayoutColor> &working, int slot, const QStringList &captions);

} // namespace symedit::OptionsRules
