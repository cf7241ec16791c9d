// The selection list of the J1939 values the program computes itself before
// a message is sent (message counters and checksums): one group per
// supported parameter group, with its counter and checksum signal, sorted
// and headed as the user chose ("AutoValuesSortType", "AutoValuesHexPGNs").
#pragma once

#include "veltrix/connections/J1939AutoValues.h"

#include <QList>
#include <QString>

#include <functional>

struct TJ1939AutoValueInfo {
    int pgn;
    const char *acronym;
    const char *longName;
    int spnCounter;
    const char *nameCounter;
    int spnChecksum;
    const char *nameChecksum;
};

namespace J1939AutoValueList {

// The 31 supported parameter groups in their table order.
const QList<TJ1939AutoValueInfo> &Table();

// Sort orders: 1 acronym, 2 long name (text, any case), 3 PGN, 4 counter
// SPN; any other number keeps the table order.
enum TSortType : int { stAcronym = 1, stLongName = 2, stPGN = 3, stSPN = 4 };

struct TItem {
    int spn = 0;
    QString caption;
    QString longName;   // empty without a signal of that SPN
    bool checked = false;
};
struct TGroup {
    QString header;
    TItem items[2];     // the smaller SPN first
};

// The short and long name of the signal "spn:<spn>" of the loaded symbols;
// false when there is none.
using TSignalLookup = std::function<bool(int spn, QString *shortName, QString *longName)>;

QList<TGroup> Build(const TJ1939AutoValues &values, int sortType, bool hexPGNs, const TSignalLookup &lookup = {});
// The text of a selection: "All" when every item is checked, empty for none,
// else the checked SPNs.
QString SelectionText(const QList<QPair<int, bool>> &items);

} // namespace J1939AutoValueList
