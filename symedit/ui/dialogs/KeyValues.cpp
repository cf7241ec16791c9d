/*
 * Shows and edits a message key's data through the variables of one multiplexer. The constructor
 * copies the key and picks the rows, the text methods read from that copy, and Commit writes to
 * it, so the key passed in stays unchanged until the caller takes Key(). The row methods give an
 * empty result for a row out of range.
 */
#include "symedit/ui/dialogs/KeyValues.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Enums.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/SymRules.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"

namespace symedit {

QString QuotedValueText(int dataType, const QString &text)
{
    const QChar quote = dataType == dtChar ? u'\'' : dataType == dtString ? u'"' : QChar();
    // A null quote marks the types shown without quotes. One quote at either end is enough to
    // leave the text alone, so A becomes 'A' but 'A stays as it is.
    if (quote.isNull() || text.startsWith(quote) || text.endsWith(quote))
        return text;
    return quote + text + quote;
}

// The rows point at the multiplexer's own variables, which therefore have to outlive this object.
// Without a multiplexer there are no rows.
TKeyValues::TKeyValues(const TMessageKey &key, const TMultiplexor *mux)
{
    key.CopyTo(m_key);
    if (!mux)
        return;
    m_muxName = mux->Name();
    for (int i = 0; i < mux->Variables().Count(); ++i) {
        const TVariable *v = mux->Variables().GetVariable(i);
        if (v->DataType() == dtRaw || v->FileStart() > 64 || GetVariableEndBit(v) > 64)
            continue;
        m_rows.push_back(v);
    }
}

QString TKeyValues::Name(int row) const { return row >= 0 && row < RowCount() ? m_rows[size_t(row)]->Name() : QString(); }

QString TKeyValues::ValueText(int row) const
{
    if (row < 0 || row >= RowCount())
        return QString();
    QString text;
    // Decoded from the copy on each call, so a row whose bits a Commit to another row changed
    // shows its new value too.
    m_rows[size_t(row)]->GetValueText(text, m_key.CANMsg());
    return QuotedValueText(m_rows[size_t(row)]->DataType(), text);
}

QString TKeyValues::DataTypeText(int row) const
{
    return row >= 0 && row < RowCount() ? DataTypeToKeyword(m_rows[size_t(row)]->DataType()) : QString();
}

QString TKeyValues::RangeText(int row) const
{
    return row >= 0 && row < RowCount() ? m_rows[size_t(row)]->GetRangeText() : QString();
}

QStringList TKeyValues::PickList(int row) const
{
    QStringList list;
    if (row < 0 || row >= RowCount())
        return list;
    const TVariable *v = m_rows[size_t(row)];
    const TEnum *e = v->Enum();
    if (e && v->DataType() != dtChar && v->DataType() != dtString) {
        const bool unsignedValues = v->DataType() == dtUnsigned;
        for (int i = 0; i < e->Count(); ++i) {
            // The cast shows an ordinal of -1 as 4294967295 for an Unsigned variable.
            const QString ordinal = unsignedValues ? QString::number(std::uint32_t(e->GetOrdinalMin(i)))
                                                   : QString::number(e->GetOrdinalMin(i));
            list << ordinal + QStringLiteral(" - ") + e->GetValue(i);
        }
    } else if (v->DataType() == dtBit) {
        list << QStringLiteral("0") << QStringLiteral("1");
    }
    return list;
}

const TVariable *TKeyValues::boundVariable(int row) const
{
    const TSymbol *s = m_key.Symbol();
    if (!s || row < 0 || row >= RowCount())
        return nullptr;
    const TMultiplexor *mux = s->Multiplexors().GetMultiplexor(s->IndexOf(m_muxName));
    TVariable *v = nullptr;
    // A matching name is not enough: a different variable that now has this name is refused by the
    // pointer comparison.
    if (!mux || !mux->Variables().GetVariableByName(m_rows[size_t(row)]->Name(), v) || v != m_rows[size_t(row)])
        return nullptr;
    return v;
}

bool TKeyValues::Commit(int row, const QString &input)
{
    const TVariable *v = boundVariable(row);
    if (!v || v->DataType() == dtRaw)
        return false;
    QString text = input;
    const int dash = text.indexOf(QStringLiteral(" - "));
    // In "2 - Running" the separator is at 1, so the text from 4 on, "Running", is kept. Without
    // an enum the input is passed on whole.
    if (dash >= 0 && v->Enum())
        text = text.mid(dash + 3);
    // The value is encoded into a local message that is stored only on success, so a refused text
    // cannot leave the key half changed.
    TCANMessage msg = m_key.CANMsg();
    if (!v->SetValueText(msg, text))
        return false;
    m_key.SetCANMsg(msg);
    return true;
}

} // namespace symedit
