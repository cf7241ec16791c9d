/*
 * Turns a CAN matrix into symbols, value tables first and frames second. ConvertMatrixToSymbols
 * runs writeValueTables, which records the table name each signal ended up with; TWriter reads
 * that map while it writes the frames, so the order cannot be swapped. For a frame, TWriter
 * creates the symbol and its multiplexers and hands the signals, except the selector, to place,
 * which picks their form by format version. Its index of shared signals stays correct only while
 * signals are added through signalReference.
 */
#include "arxmlimport/SymbolConversion.h"

#include "mivosym/automation/MivoSymIntf.h"
#include "platform/com/OleException.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace arxml {

using canmatrix::TcanFrame;
using canmatrix::TcanSignal;

namespace {

QString errorText(const std::exception &e)
{
    if (const auto *x = dynamic_cast<const Exception *>(&e))
        return x->message();
    return QString::fromUtf8(e.what());
}

// A null list selects every frame, an empty list none. Value tables and frames both ask here, so a
// frame left out brings no tables either.
bool converted(const TcanFrame &f, const QStringList *names) { return !names || names->contains(f.Name()); }

// Only the values this signal defines are compared, without regard to case; further entries in the
// table do not stop it from being shared.
bool sameTexts(IEnum &e, const TcanSignal &s)
{
    for (const auto &[value, label] : s.Values())
        if (e.GetText(value).compare(label, Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// The value table of each signal: an equal table of its name is shared; a
// table of that name with other texts gets a table of a new name
// ("<name>_2", "_3" ...), so that no signal shows another's texts.
using EnumNames = std::unordered_map<const TcanSignal *, QString>;

void writeValueTables(const canmatrix::TcanMatrix &m, ISymbols &symbols, const QStringList *names, EnumNames &out)
{
    ComPtr<IEnums> enums = symbols.GetEnums();
    // The tables by folded name: one scan of the collection, not one per signal.
    QHash<QString, ComPtr<IEnum>> byName;
    // Runs from the last item to the first because insert replaces an earlier entry: with two
    // tables of one folded name, item 1 is written last and stays.
    for (int32_t i = enums->GetCount(); i >= 1; --i) {
        ComPtr<IEnum> e = enums->GetItem(Variant(i));
        byName.insert(e->GetName().toCaseFolded(), e);  // the first of a name wins
    }
    for (int i = 0; i < m.Frames().Count(); ++i) {
        const TcanFrame &f = *m.Frames().Frame(i);
        if (!converted(f, names))
            continue;
        for (const TcanSignal *s : f.Signals()) {
            if (s->Values().empty())
                continue;
            // Tries the plain name, then numbered ones, until a table fits or a name is free. If
            // Gear exists with other texts and Gear_2 does not exist, n = 1 fails both tests and n
            // = 2 creates Gear_2; a later signal Gear with the same texts as that table finds and
            // shares it.
            for (int n = 1;; ++n) {
                const QString name = n == 1 ? s->Name() : QStringLiteral("%1_%2").arg(s->Name()).arg(n);
                ComPtr<IEnum> e = byName.value(name.toCaseFolded());
                if (e && sameTexts(*e, *s)) {
                    out[s] = name;
                    break;
                }
                if (!e) {
                    e = enums->Add(name);
                    for (const auto &[value, label] : s->Values())
                        e->SetText(value, label);
                    byName.insert(name.toCaseFolded(), e);
                    out[s] = name;
                    break;
                }
            }
        }
    }
    if (ComPtr<IEnumsEx> ex = enums.as<IEnumsEx>())
        ex->Complete();
}

struct TWriter
{
    ISymbols &symbols;
    int32_t formatVersion;
    const EnumNames &enumNames;
    // The shared signals by folded name, in collection order: one scan of
    // the collection, not one per signal.
    mutable QHash<QString, std::vector<ComPtr<ISignal>>> signalsByName;
    mutable bool indexed = false;

    // Empty when no table was recorded, as for a signal without values or when writing the tables
    // failed before reaching it.
    QString enumName(const TcanSignal &s) const
    {
        auto it = enumNames.find(&s);
        return it == enumNames.end() ? QString() : it->second;
    }

    // Fills a variable and a shared signal alike. The start bit is left to the callers, which set
    // it on the variable itself or on the reference to the shared signal.
    template <class T>
    void describe(T &v, const TcanSignal &s) const
    {
        v.SetUnit(s.Unit_());
        v.SetType(SignalTypeCode(s));
        v.SetLength(s.BitSize());
        v.SetMotorola(!s.IsLittleEndian());
        v.SetFactor(s.Factor());
        v.SetOffset(s.Offset());
        if (!std::isnan(s.Minimum()))
            v.SetMin(s.Minimum());
        if (!std::isnan(s.Maximum()))
            v.SetMax(s.Maximum());
        if (!s.Values().empty())
            v.SetEnumName(enumName(s));
        v.SetComment(s.Comment());
    }

    void variable(IMultiplexer &m, const TcanSignal &s) const
    {
        ComPtr<IVariable> v = m.GetVariables()->Add(s.Name());
        v->SetName(s.Name());
        describe(*v, s);
        v->SetStartBit(s.BitStart());
    }

    // Decides whether a signal may be shared. Factor and offset must match exactly, and the table
    // name stands for the value texts: a signal whose texts went to Gear_2 does not equal one that
    // uses Gear. The comment is not compared, since signalReference settles a difference there.
    bool equal(ISignal &g, const TcanSignal &s) const
    {
        if (g.GetName().compare(s.Name(), Qt::CaseInsensitive) != 0 || g.GetLength() != s.BitSize() ||
            g.GetType() != SignalTypeCode(s) || g.GetMotorola() != !s.IsLittleEndian() || g.GetFactor() != s.Factor() ||
            g.GetOffset() != s.Offset() || g.GetUnit() != s.Unit_())
            return false;
        return s.Values().empty() || g.GetEnumName().compare(enumName(s), Qt::CaseInsensitive) == 0;
    }

    void signalReference(IMultiplexer &m, const TcanSignal &s) const
    {
        ComPtr<ISignals> sigs = symbols.GetSignals();
        // The scan runs for the first signal only and also picks up signals the symbols object
        // held before this conversion.
        if (!indexed) {
            for (int32_t i = 1, n = sigs->GetCount(); i <= n; ++i) {
                ComPtr<ISignal> g = sigs->GetItem(Variant(i));
                signalsByName[g->GetName().toCaseFolded()].push_back(g);
            }
            indexed = true;
        }
        std::vector<ComPtr<ISignal>> &sameName = signalsByName[s.Name().toCaseFolded()];
        ComPtr<ISignal> found;
        for (const ComPtr<ISignal> &g : sameName)
            if (equal(*g, s)) {
                found = g;
                break;
            }
        if (found) {
            // A signal shared by frames with different comments keeps none.
            if (found->GetComment().compare(s.Comment(), Qt::CaseInsensitive) != 0)
                found->SetComment(QString());
        } else if (!sameName.empty()) {
            // The name is taken by a signal with other properties, so this one becomes a variable
            // of its multiplexer and the shared signal stays as it is.
            variable(m, s);
            return;
        } else {
            found = sigs->Add(s.Name());
            describe(*found, s);
            sameName.push_back(found);
        }
        ComPtr<IMessageSignal> r = m.GetMessageSignals()->Add(s.Name());
        r->SetStartBit(s.BitStart());
        r->SetComment(s.Comment());
    }

    void place(IMultiplexer &m, const TcanSignal &s) const
    {
        if (formatVersion == 0x500)
            variable(m, s);
        else if (formatVersion == 0x600)
            signalReference(m, s);
    }

    void frame(const TcanFrame &f) const
    {
        ComPtr<ISymbol> sym = symbols.AddSymbol();
        sym->SetName(f.Name());
        sym->SetID(f.Id());
        sym->SetExtended(f.Extended());
        // Longer than 8 bytes is a CAN FD frame; a classic symbol could not hold its data.
        if (f.Size() > 8)
            sym->SetType(f.Extended() ? 4 : 3);
        sym->SetDirection(3);
        sym->SetComment(f.Comment());

        // One pass finds the selector and collects the distinct multiplexer values in order of
        // first appearance: signals with the values 2, 0, 2 give the list 2, 0.
        const TcanSignal *selector = nullptr;
        bool multiplexed = false;
        std::vector<int32_t> values;
        for (const TcanSignal *s : f.Signals()) {
            if (s->Type_() == canmatrix::cstMultiplexer)
                selector = s;
            if (s->Type_() != canmatrix::cstNormal)
                multiplexed = true;
            if (s->Type_() == canmatrix::cstMultiplexed &&
                std::find(values.begin(), values.end(), s->MuxValue()) == values.end())
                values.push_back(s->MuxValue());
        }
        ComPtr<IMultiplexers> muxes = sym->GetMultiplexers();
        // Without a selector the multiplexer has an empty name; with selector Mode and value 2 it
        // is named Mode2 and takes position, length and byte order from the selector.
        auto add = [&](const TcanSignal *sel, int32_t value) {
            ComPtr<IMultiplexer> m = muxes->Add(sel ? QStringLiteral("%1%2").arg(sel->Name()).arg(value) : QString());
            if (sel) {
                m->SetMuxStart(sel->BitStart());
                m->SetMuxLength(sel->BitSize());
                m->SetMotorola(!sel->IsLittleEndian());
                if (ComPtr<IMultiplexer64> m64 = m.as<IMultiplexer64>())
                    m64->SetMuxValue(value);
            }
            m->SetDLC(f.Size());
            m->SetCycleTime(f.CycleTime());
        };
        if (!multiplexed) {
            add(nullptr, 0);
        } else if (selector) {
            for (int32_t v : values)
                add(selector, v);
        }
        const int32_t count = muxes->GetCount();
        // The selector is not written as a signal, because the multiplexers already hold its
        // place. A normal signal goes into every multiplexer, a multiplexed one only where the
        // value matches.
        for (const TcanSignal *s : f.Signals()) {
            if (s->Type_() == canmatrix::cstMultiplexer)
                continue;
            for (int32_t i = 1; i <= count; ++i) {
                ComPtr<IMultiplexer> m = muxes->GetItem(Variant(i));
                if (s->Type_() == canmatrix::cstMultiplexed) {
                    ComPtr<IMultiplexer64> m64 = m.as<IMultiplexer64>();
                    if (!m64 || m64->GetMuxValue() != s->MuxValue())
                        continue;
                }
                place(*m, *s);
            }
        }
    }
};

} // namespace

int32_t SignalTypeCode(const TcanSignal &s)
{
    return s.IsSigned() ? kTypeSigned : s.IsFloat() ? kTypeFloat : kTypeUnsigned;
}

uint32_t ConvertMatrixToSymbols(const canmatrix::TcanMatrix *matrix, int32_t formatVersion, ISymbols *symbols,
                                const QStringList *names, QString *lastError)
{
    if (!matrix || !symbols)
        return 2;
    EnumNames enumNames;
    try {
        symbols->SetFormatVersion(formatVersion);
        symbols->SetTitle(matrix->BusName());
        // The tables have a try of their own: if they fail, the frames are still written, using
        // the names recorded up to then. A later failure in the frames replaces the text.
        try {
            writeValueTables(*matrix, *symbols, names, enumNames);
        } catch (const std::exception &e) {
            if (lastError)
                *lastError = errorText(e);
        }
        const TWriter writer{*symbols, formatVersion, enumNames, {}, false};
        for (int i = 0; i < matrix->Frames().Count(); ++i)
            if (converted(*matrix->Frames().Frame(i), names))
                writer.frame(*matrix->Frames().Frame(i));
    } catch (const std::exception &e) {
        // Frames already written stay in the symbols object, and the result is still 0, so only
        // lastError tells of the failure.
        if (lastError)
            *lastError = errorText(e);
    } catch (...) {
        if (lastError)
            *lastError = QStringLiteral("The symbols library failed");
    }
    return 0;
}

} // namespace arxml
