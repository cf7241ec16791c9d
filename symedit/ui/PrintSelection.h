#pragma once
// The "Selection" print range: the lines of the symbol-file text that
// describe the element chosen in the Item Navigator. A symbol is its
// "[Name]" block, an enum its "Enum=Name" line with its values, a signal its
// "Sig=Name" line; an element inside a symbol (multiplexer, variable,
// placed signal) prints its symbol.

#include "symedit/model/SymTypes.h"

#include <QString>
#include <QStringList>

class QTreeWidgetItem;

namespace symedit {

struct TPrintElement
{
    TNodeKind Kind = nkNone;  // nkSymbol, nkEnum or nkSignal; nkNone: nothing to print
    QString Name;
};

// The element that node stands for, or the symbol it lies in.
TPrintElement PrintElementOf(const QTreeWidgetItem *node);
// The element's lines of the text; firstLine gets the 0-based index of the
// first. Empty when the text holds no such element.
QStringList SelectedTextLines(const QStringList &lines, const TPrintElement &element, int &firstLine);

} // namespace symedit
