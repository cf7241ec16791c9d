#pragma once
// The values a format 3.1 message key gives the variables of one multiplexer of its symbol,
// without the dialog: a copy of the key, one row per variable that lies inside the 64 data
// bits (Raw variables are left out), and the value texts read from and encoded into the copy's
// data by the variables themselves.

#include "symedit/model/Keys.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace symedit {

class TMultiplexor;
class TVariable;

class TKeyValues
{
public:
    // Copies the key; mux is the multiplexer whose variables are edited.
    TKeyValues(const TMessageKey &key, const TMultiplexor *mux);

    const TMessageKey &Key() const { return m_key; }
    int RowCount() const { return int(m_rows.size()); }
    QString Name(int row) const;
    // The value in the copy's data, quoted for Char ('A') and String ("text") variables.
    QString ValueText(int row) const;
    QString DataTypeText(int row) const;
    QString RangeText(int row) const;
    // The drop-down entries of a value cell: enum values ("%u - %s" for Unsigned, else
    // "%d - %s") unless Char or String, "0" and "1" for a Bit, else none.
    QStringList PickList(int row) const;

    // Encodes a typed value into the copy's data; false (data unchanged) when the variable
    // refuses it or the row's variable is no longer found under its name in the key's symbol.
    // A text from the enum list ("2 - Running") is taken by its value text.
    bool Commit(int row, const QString &text);

private:
    const TVariable *boundVariable(int row) const;

    TMessageKey m_key{nullptr};
    QString m_muxName;
    std::vector<const TVariable *> m_rows;
};

// "'A'" for Char and "\"text\"" for String unless the text already starts or ends with the quote.
QString QuotedValueText(int dataType, const QString &text);

} // namespace symedit
