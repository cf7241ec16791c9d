#include "RandomModel.h"

#include "symedit/model/AppSymbols.h"

namespace symedit {

namespace {

int pick(QRandomGenerator &r, int lo, int hi) { return lo + int(r.bounded(quint32(hi - lo + 1))); }
bool coin(QRandomGenerator &r) { return r.bounded(2u) == 1; }

void fillSignal(TCustomSignal &s, QRandomGenerator &r, int maxLength)
{
    static const double factors[] = {1, 0.5, 0.25, 2, 10};
    static const double offsets[] = {0, -10, 40, 0.5};
    const int type = coin(r) ? dtUnsigned : dtSigned;
    s.SetDataType(type);
    s.SetBitLength(pick(r, 2, maxLength));
    s.SetFactor(factors[pick(r, 0, 4)]);
    s.SetOffset(offsets[pick(r, 0, 3)]);
    s.SetUnit(coin(r) ? QStringLiteral("km/h") : QString());
    s.SetComment(coin(r) ? QStringLiteral("note \"%1\"").arg(pick(r, 0, 99)) : QString());
    s.SetLongName(coin(r) ? QStringLiteral("Long%1").arg(pick(r, 0, 99)) : QString());
    s.SetOutputFormat(pick(r, 0, 2));
}

} // namespace

void FillRandomModel(TAppSymbols &model, QRandomGenerator &r, const TRandomModelOptions &o)
{
    model.Clear();
    model.SetFormatVersionAsInt(o.format);
    model.SetTitle(o.format < 0x500 ? QStringLiteral("Random") : QStringLiteral("Random %1").arg(pick(r, 0, 999)));
    if (o.format >= 0x500)
        model.SetComment(QStringLiteral("made by seed"));
    const int V = o.format;

    const int enums = pick(r, 0, 3);
    for (int i = 0; i < enums; ++i) {
        TEnum *e = model.Enums().Add(QStringLiteral("Table%1").arg(i));
        const int n = pick(r, 1, 4);
        for (int k = 0; k < n; ++k) {
            const int lo = k * 10;
            e->AddRange(lo, V == 0x600 && coin(r) ? lo + pick(r, 1, 5) : lo, QStringLiteral("Value %1").arg(k),
                        coin(r) ? QStringLiteral("c%1").arg(k) : QString());
        }
    }
    if (V == 0x600)
        for (int i = 0, n = pick(r, 0, 3); i < n; ++i) {
            TSignal *s = model.Signals().Add();
            s->SetName(QStringLiteral("Sig%1").arg(i));
            fillSignal(*s, r, 16);
            s->SetIsMotorola(coin(r));
        }
    if (V == 0x500)
        for (int i = 0, n = pick(r, 0, 3); i < n; ++i) {
            TVariable *v = model.VirtualVariables().Add();
            v->SetName(QStringLiteral("Virt%1").arg(i));
            fillSignal(*v, r, 32);
        }

    for (int i = 0; i < o.symbols; ++i) {
        TSymbol *s = model.Add();
        s->SetName(QStringLiteral("Sym%1").arg(i));
        s->SetDirection(pick(r, 1, 3));
        int type = pick(r, 0, 1);
        if (V >= 0x600 && pick(r, 0, 3) == 0)
            type = coin(r) ? stFDStandard : stFDExtended;
        else if (V >= 0x500 && model.J1939Support() && pick(r, 0, 4) == 0)
            type = stJ1939PG;
        s->SetSymbolType(type);
        const std::int32_t id = type == stJ1939PG ? 0x18FE0000 + i * 0x100 : 0x100 + i * 0x10;
        s->SetCANIdAsInt(id);
        if (s->Direction() == dirReceive && coin(r))
            s->SetCANIdHiAsInt(id + pick(r, 1, 5));
        s->SetComment(coin(r) ? QStringLiteral("symbol %1").arg(i) : QString());

        const bool multiplexed = coin(r);
        TMultiplexor *first = s->Multiplexors().Add();
        first->SetDataLength(8);
        if (multiplexed) {
            const bool motorola = coin(r);
            s->SetField(motorola ? 7 : 0, 8, motorola);
            first->SetName(QStringLiteral("Mux0"));
            for (int k = 1, n = pick(r, 1, 3); k < n; ++k) {
                TMultiplexor *m = s->Multiplexors().Add();
                m->SetName(QStringLiteral("Mux%1").arg(k));
                m->SetDataLength(8);
            }
            int value = 0;
            for (const auto &m : s->Multiplexors()) {
                m->SetMuxValue_(std::uint64_t(value));
                value += pick(r, 1, 9);
            }
        }
        for (const auto &m : s->Multiplexors()) {
            m->SetSendPeriod(coin(r) ? 100 : 0);
            m->SetRepetitions(pick(r, 0, 2));
            m->SetStartDelay(coin(r) ? 20 : 0);
            const int vars = pick(r, 0, o.maxVariables);
            // One variable per byte from byte 1 on: no overlaps, inside the 8 bytes.
            for (int k = 0; k < vars && k < 7; ++k) {
                TVariable *v = m->Variables().Add();
                v->SetName(QStringLiteral("V%1_%2_%3").arg(i).arg(m->Name().size()).arg(k));
                fillSignal(*v, r, 8);
                const bool motorola = coin(r);
                v->SetIsMotorola(motorola);
                v->SetPosition(k + 1, motorola ? 7 : 8 - v->BitLength());
                if (!model.Enums().Count() || coin(r))
                    continue;
                v->SetEnumName(model.Enums().GetEnum(0)->Name());
            }
            if (V == 0x600 && model.Signals().Count() && coin(r)) {
                TSignal *sig = model.Signals().GetSignal(pick(r, 0, model.Signals().Count() - 1));
                if (TMessageSignal *p = m->Signals().Add(sig))
                    p->SetPosition(0, sig->IsMotorola() ? 7 : 0);
            }
        }
    }
    if (V < 0x500) {
        TCANMessage msg;
        msg.CanId = 0x100;
        msg.DLC = 8;
        msg.DataLo = 0x04030201;
        model.Keys().AddMessageKey(2, msg);
        model.Keys().AddMacroKey(5, QStringLiteral("Macro1"));
    }
    model.Validate();
}

void RandomEdit(TAppSymbols &model, QRandomGenerator &r)
{
    if (model.Count() == 0 || pick(r, 0, 19) == 0) {
        TSymbol *s = model.Add();
        s->SetName(QStringLiteral("New%1").arg(pick(r, 0, 999)));
        s->Multiplexors().Add();
        s->SetCANIdAsInt(pick(r, 0x100, 0x180));
        return;
    }
    TSymbol *s = model.GetSymbol(pick(r, 0, model.Count() - 1));
    TMultiplexor *m = s->Multiplexors().GetMultiplexor(pick(r, 0, std::max(0, s->Multiplexors().Count() - 1)));
    TVariable *v = m && m->Variables().Count() ? m->Variables().GetVariable(pick(r, 0, m->Variables().Count() - 1)) : nullptr;
    switch (pick(r, 0, 13)) {
    case 0: s->SetCANIdAsInt(pick(r, 0x100, 0x180)); break;
    case 1: s->SetDirection(pick(r, 1, 3)); break;
    case 2: s->SetSymbolType(pick(r, 0, 4)); break;
    case 3: if (s->Direction() == dirReceive) s->SetCANIdHiAsInt(s->CANIdAsInt() + pick(r, 0, 0x40)); break;
    case 4: if (v) v->SetPosition(pick(r, 0, 8), pick(r, 0, 7)); break;
    case 5: if (v) v->SetBitLength(pick(r, 1, 70)); break;
    case 6: if (v) v->SetName(QStringLiteral("V%1").arg(pick(r, 0, 5))); break;
    case 7: if (v) v->SetDataType(pick(r, 1, 9)); break;
    case 8: if (m) m->SetMuxValue_(std::uint64_t(pick(r, 0, 300))); break;
    case 9: if (m) m->SetDataLength(pick(r, 0, 12)); break;
    case 10: if (m) { TVariable *n = m->Variables().Add(); if (n) n->SetName(QStringLiteral("N%1").arg(pick(r, 0, 9))); } break;
    case 11: if (v) m->Variables().Delete(v); break;
    case 12: s->SetName(QStringLiteral("Sym%1").arg(pick(r, 0, 9))); break;
    case 13: if (pick(r, 0, 3) == 0) model.Delete(s); else if (m) m->SetIsValidAllDataLength(coin(r)); break;
    }
}

} // namespace symedit
