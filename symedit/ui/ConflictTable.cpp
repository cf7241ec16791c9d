/*
 * Turns the flagged objects of a symbol model into rows and writes edited values back to them.
 * Fill collects bare pointers and data() asks the object for its texts on each call, so no cell
 * text is cached here. An edit runs from setData through ApplyValue to a helper for the object's
 * type, which picks the property by the error reason, sets it and reads it back. The pointers
 * belong to the model given to Fill, so Clear or a new Fill has to come before that model goes
 * away.
 */
#include "symedit/ui/ConflictTable.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/ui/texts/DlgConvertTexts.h"

namespace symedit {

namespace {

// Reads decimal text: " 12 " gives 12, while "0x10" and an empty text fail. On failure value
// becomes 0, so callers must test the result before using it.
bool ReadInteger(const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

// Sets an integer property when the text is one and differs; true when it reads back.
template <class Get, class Set>
bool ApplyInt(const QString &text, Get get, Set set)
{
    int v = 0;
    // Text that is no number, or the number already stored, returns false before the setter runs,
    // so the row gets no check mark.
    if (!ReadInteger(text, v) || v == get())
        return false;
    set(v);
    // The setter may refuse or adjust the number. If 12 is set and the getter still returns 8, the
    // edit counts as failed.
    return get() == v;
}

bool ApplyToSymbol(TSymbol &s, TReasonType reason, const QString &text)
{
    switch (reason) {
    case rtDoubleId: {
        // The reason does not tell which of the two ids is in conflict, so the one equal to the
        // error value is taken. With CANId "100", CANIdHi "1FF" and error value "1FF", the first
        // test fails and CANIdHi is written. If both equal the error value, CANId is the one
        // changed.
        const QString error = s.ErrorValue();
        if (s.CANId() == error && s.CANId().compare(text, Qt::CaseInsensitive) != 0) {
            s.SetCANId(text);
            return s.CANId().compare(text, Qt::CaseInsensitive) == 0;
        }
        if (s.CANIdHi() == error && s.CANIdHi().compare(text, Qt::CaseInsensitive) != 0) {
            s.SetCANIdHi(text);
            return s.CANIdHi().compare(text, Qt::CaseInsensitive) == 0;
        }
        return false;
    }
    case rtWrongSymType:
        // Texts are compared without regard to case both before and after the write, so a change
        // of case alone counts as no edit, and a setter that stores another case still succeeds.
        if (s.SymbolTypeStr().compare(text, Qt::CaseInsensitive) == 0)
            return false;
        s.SetSymbolTypeStr(text);
        return s.SymbolTypeStr().compare(text, Qt::CaseInsensitive) == 0;
    case rtDataLenCount:
    case rtDataLenToLong:
        return ApplyInt(text, [&] { return s.DataLength(); }, [&](int v) { s.SetDataLength(v); });
    default: return false;
    }
}

// The reasons that concern a position lead to MuxStart and those that concern a length to
// MuxLength. ApplyToField lists the same position reasons for BitStart, so a new one belongs in
// both.
bool ApplyToMux(TMultiplexor &m, TReasonType reason, const QString &text)
{
    switch (reason) {
    case rtDataLenCount:
    case rtDataLenToLong:
        return ApplyInt(text, [&] { return m.DataLength(); }, [&](int v) { m.SetDataLength(v); });
    case rtMuxSigOver: case rtSigOutOfDataLen: case rtSigOvercut: case rtMuxBitStart: case rtSigBitStart:
        return ApplyInt(text, [&] { return m.MuxStart(); }, [&](int v) { m.SetMuxStart(v); });
    case rtMuxBitLen: case rtSigBitLen:
        return ApplyInt(text, [&] { return m.MuxLength(); }, [&](int v) { m.SetMuxLength(v); });
    default: return false;
    }
}

// Shared by variables and message signals; Field needs BitStart and SetBitStart. Reasons not
// listed return false and leave the object as it is.
template <class Field>
bool ApplyToField(Field &f, TReasonType reason, const QString &text)
{
    switch (reason) {
    case rtMuxSigOver: case rtSigOutOfDataLen: case rtSigOvercut: case rtMuxBitStart: case rtSigBitStart:
        return ApplyInt(text, [&] { return f.BitStart(); }, [&](int v) { f.SetBitStart(v); });
    default: return false;
    }
}

bool ApplyToVariable(TVariable &v, TReasonType reason, const QString &text)
{
    switch (reason) {
    case rtSigDoubleName:
        if (v.Name().compare(text, Qt::CaseInsensitive) == 0)
            return false;
        v.SetName(text);
        return v.Name().compare(text, Qt::CaseInsensitive) == 0;
    case rtMuxBitLen: case rtSigBitLen:
        return ApplyInt(text, [&] { return v.BitLength(); }, [&](int n) { v.SetBitLength(n); });
    default: return ApplyToField(v, reason, text);
    }
}

bool ApplyToMessageSignal(TMessageSignal &m, TReasonType reason, const QString &text)
{
    // The bit length is kept by the signal behind the message signal, so the edit changes that
    // TSignal. Without a signal the length reasons end in ApplyToField, which refuses them.
    if ((reason == rtMuxBitLen || reason == rtSigBitLen) && m.Signal()) {
        TSignal &s = *m.Signal();
        return ApplyInt(text, [&] { return s.BitLength(); }, [&](int n) { s.SetBitLength(n); });
    }
    return ApplyToField(m, reason, text);
}

// An empty list makes the cell a free text field, which is the case for a missing symbol and for
// stJ1939PG. Others get 0 to 8, nine entries, and FD symbols get seven more, as CAN FD has just
// these payload sizes above 8 bytes.
QStringList DataLengths(const TSymbol *s)
{
    if (!s || s->SymbolType() == stJ1939PG)
        return {};
    QStringList list;
    for (int n = 0; n <= 8; ++n)
        list << QString::number(n);
    if (s->IsFD())
        for (int n : {12, 16, 20, 24, 32, 48, 64})
            list << QString::number(n);
    return list;
}

} // namespace

bool TConflictTable::Fill(TAppSymbols *symbols)
{
    // The reset encloses the change of rows, so attached views drop their indexes, current cell
    // and open editors instead of using stale ones.
    beginResetModel();
    m_pSymbols = symbols;
    m_objects.clear();
    m_changed.clear();
    auto add = [this](TErrorObject *o) {
        if (o->Error())
            m_objects.push_back(o);
    };
    if (symbols) {
        // The format decides what is visited: kFormat60 puts the global signals first and includes
        // message signals, while kFormat50 adds the virtual variables at the end.
        const int format = symbols->FormatVersionAsInt();
        if (format == kFormat60)
            for (const auto &s : symbols->Signals())
                add(s.get());
        for (const auto &s : *symbols) {
            add(s.get());
            for (const auto &m : s->Multiplexors()) {
                // A hidden multiplexor gets no row of its own, but its signals and variables are
                // still examined.
                if (m->IsVisible())
                    add(m.get());
                if (format == kFormat60)
                    for (const auto &ms : m->Signals())
                        add(ms.get());
                for (const auto &v : m->Variables())
                    add(v.get());
            }
        }
        if (format == kFormat50)
            for (const auto &v : symbols->VirtualVariables())
                add(v.get());
    }
    // Kept at the same length as m_objects, since ApplyValue indexes both by row. A refill
    // therefore also removes earlier check marks.
    m_changed.assign(m_objects.size(), false);
    endResetModel();
    return !m_objects.empty();
}

void TConflictTable::Clear() { Fill(nullptr); }

// Gives null for a row out of range, including the -1 of an invalid index, so callers need just
// the null test.
TErrorObject *TConflictTable::Object(int row) const
{
    return row >= 0 && row < int(m_objects.size()) ? m_objects[size_t(row)] : nullptr;
}

QStringList TConflictTable::PickList(int row) const
{
    TErrorObject *o = Object(row);
    if (!o)
        return {};
    const TReasonType reason = o->ErrorReason();
    if (reason == rtWrongSymType) {
        QStringList list;
        // The J1939 type is offered only when the model supports it.
        for (int t : {stStandard, stExtended, stJ1939PG, stFDStandard, stFDExtended})
            if (t != stJ1939PG || (m_pSymbols && m_pSymbols->J1939Support()))
                list << TSymbol::SymbolTypeText(t);
        return list;
    }
    if (reason == rtDataLenCount || reason == rtDataLenToLong) {
        if (auto *s = dynamic_cast<TSymbol *>(o))
            return DataLengths(s);
        // A multiplexor's length choices follow from the symbol that contains it.
        if (auto *m = dynamic_cast<TMultiplexor *>(o))
            return DataLengths(m->ParentSymbol());
    }
    return {};
}

bool TConflictTable::ApplyValue(int row, const QString &text)
{
    TErrorObject *o = Object(row);
    if (!o)
        return false;
    const TReasonType reason = o->ErrorReason();
    bool done = false;
    // An object of none of these four types leaves done false, and its row stays unchanged.
    if (auto *s = dynamic_cast<TSymbol *>(o))
        done = ApplyToSymbol(*s, reason, text);
    else if (auto *m = dynamic_cast<TMultiplexor *>(o))
        done = ApplyToMux(*m, reason, text);
    else if (auto *v = dynamic_cast<TVariable *>(o))
        done = ApplyToVariable(*v, reason, text);
    else if (auto *ms = dynamic_cast<TMessageSignal *>(o))
        done = ApplyToMessageSignal(*ms, reason, text);
    if (done) {
        // A mark once set stays until the next Fill, even if a later edit is refused. The row also
        // stays listed, because the rows are not collected again here.
        m_changed[size_t(row)] = true;
        // The whole row is reported, since the label and description come from the same object and
        // can change with the value.
        emit dataChanged(index(row, 0), index(row, colCount - 1));
    }
    return done;
}

int TConflictTable::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_objects.size()); }

int TConflictTable::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : colCount; }

QVariant TConflictTable::data(const QModelIndex &index, int role) const
{
    const TErrorObject *o = Object(index.row());
    // The edit role returns the same text as the display role, so an editor starts with what the
    // cell shows.
    if (!o || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    switch (index.column()) {
    case colItemName: return o->ObjectName();
    case colConflict: return o->ErrorProperty();
    case colValue: return o->ErrorValue();
    case colDescription: return o->ErrorTextFirstOnly();
    default: return {};
    }
}

QVariant TConflictTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case colItemName: return ZentGetResourceString(DlgConvert_Label_Column_ItemName);
    case colConflict: return ZentGetResourceString(DlgConvert_Label_Column_Conflict);
    case colValue: return ZentGetResourceString(DlgConvert_Label_Column_Value);
    case colDescription: return ZentGetResourceString(DlgConvert_Label_Column_Description);
    default: return {};
    }
}

Qt::ItemFlags TConflictTable::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == colValue)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    // Enabled without selectable still lets a click make the cell current, which the grid uses to
    // move on to the row's Value cell.
    return Qt::ItemIsEnabled;
}

bool TConflictTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || index.column() != colValue)
        return false;
    return ApplyValue(index.row(), value.toString());
}

} // namespace symedit
